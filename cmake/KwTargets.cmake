# Warnings are errors in our own code; headers of Qt, SDL and libjpeg come in as
# system headers through their imported targets.
function(kw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()

# kw_closed_library(<target>)
# Every symbol of the shared library resolved inside it or its own
# dependencies.  Not in the fuzz build: clang leaves the sanitizer runtime to
# the program, so an instrumented library has undefined symbols by design.
function(kw_closed_library target)
  if(NOT KW_FUZZ)
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# kw_reaches_into_module(<target>)
# The target calls members of the module's classes through the objects the
# module hands out.  Their type information stays hidden in the module, which
# is loaded with dlopen, so UndefinedBehaviorSanitizer's check of an object's
# dynamic type has nothing to link against here; the module's own code keeps
# the check.
function(kw_reaches_into_module target)
  if(KW_SANITIZE OR KW_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=vptr)
  endif()
endfunction()

# kw_test(NAME <name> [QT] SOURCES <files...> [LIBS <libs...>] LABELS <label>
#         [FIXTURE <fixture>] [SERIAL])
# One GoogleTest executable, its tests registered with CTest.  QT gives it the
# main of tests/common/QtTestMain.cpp: a GUI application object on the
# offscreen platform and the font engine as the text measurer.  FIXTURE names
# a CTest fixture every one of its tests requires (pg_server: the test run's
# PostgreSQL server, tests/common/PostgresServer.h).  SERIAL runs each of its
# tests with no other test beside it.
function(kw_test)
  cmake_parse_arguments(T "QT;SERIAL" "NAME;FIXTURE" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE kw_qt_test_main)
  endif()
  kw_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Where the sources and the built programs are, compiled in so that a test
  # finds its fixtures however it is started.
  target_compile_definitions(${T_NAME} PRIVATE
    KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KW_BIN_DIR="${KW_BIN_DIR}" KW_BUILD_DIR="${CMAKE_BINARY_DIR}")
  # Single values only: the discovered tests' property list cannot carry a
  # semicolon, so one label and one variable (sound falls back to SDL's dummy
  # driver by itself).
  list(GET T_LABELS 0 label)
  set(fixture "")
  if(T_FIXTURE)
    set(fixture FIXTURES_REQUIRED ${T_FIXTURE})
  endif()
  # A test that races real input against a real X server runs alone, so that
  # a loaded machine cannot reorder it.
  set(serial "")
  if(T_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES LABELS "${label}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${fixture} ${serial}
    DISCOVERY_TIMEOUT 60)
endfunction()

# kw_forbid_qt(<target>)
# Stops the configuration when <target> would see Qt: a Qt target, or the Qt
# backend, among the libraries it links (directly or through the ones it
# links), or a Qt folder on its include path.  The check runs once every
# target of the tree is known, so sources and libraries added later count.
function(kw_forbid_qt target)
  # A deferred call reads its arguments when it runs: put the name in now.
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _kw_check_no_qt [[${target}]])")
endfunction()

function(_kw_collect_links item out_var)
  set(pending ${item})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    set(links "")
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${current} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:X> and friends: the library named inside counts too.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

function(_kw_check_no_qt target)
  _kw_collect_links(${target} reached)
  foreach(item IN LISTS reached)
    if(item MATCHES "^Qt[0-9]*::" OR item STREQUAL "tbzvcl_qt")
      message(FATAL_ERROR "${target} must not see Qt, but links ${item}")
    endif()
    if(TARGET ${item})
      get_target_property(dirs ${item} INTERFACE_INCLUDE_DIRECTORIES)
      if(item STREQUAL target)
        get_target_property(dirs ${item} INCLUDE_DIRECTORIES)
      endif()
      foreach(dir IN LISTS dirs)
        if(dir MATCHES "[Qq]t[0-9]*/|/Qt[A-Za-z]*$")
          message(FATAL_ERROR "${target} must not see Qt, but has ${dir} on its include path")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
