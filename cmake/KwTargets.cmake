# Warnings are errors in our own code; headers of Qt, SDL and libjpeg come in as
# system headers through their imported targets.
function(kw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# kw_test(NAME <name> SOURCES <files...> [LIBS <libs...>] LABELS <label> [SANITIZE])
# One GoogleTest executable, its tests registered with CTest.  SANITIZE adds it to
# the set the sanitizer build builds and runs.
set_property(GLOBAL PROPERTY KW_SANITIZED_TESTS "")
function(kw_test)
  cmake_parse_arguments(T "SANITIZE" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  kw_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_SANITIZE)
    set_property(GLOBAL APPEND PROPERTY KW_SANITIZED_TESTS ${T_NAME})
  endif()
  # Where the sources and the built programs are, compiled in so that a test
  # finds its fixtures however it is started.
  target_compile_definitions(${T_NAME} PRIVATE
    KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KW_BIN_DIR="${KW_BIN_DIR}" KW_BUILD_DIR="${CMAKE_BINARY_DIR}")
  # Single values only: the discovered tests' property list cannot carry a
  # semicolon, so one label and one variable (sound falls back to SDL's dummy
  # driver by itself).
  list(GET T_LABELS 0 label)
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS "${label}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(kw_finish_sanitized_tests)
  get_property(list GLOBAL PROPERTY KW_SANITIZED_TESTS)
  add_custom_target(sanitized_tests)
  if(list)
    add_dependencies(sanitized_tests ${list})
  endif()
endfunction()
