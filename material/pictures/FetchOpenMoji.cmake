# Brings OpenMoji's colour SVG files and its licence into a folder, from the
# npm package of one pinned version whose tarball must have one SHA-256:
#   cmake -DVERSION=<x.y.z> -DSHA256=<hash> -DCACHE=<folder> -DOUT=<folder> -P FetchOpenMoji.cmake
# The tarball is kept in CACHE (outside the build folder, so a clean build
# does not fetch it again) and fetched with `npm pack` only when it is not
# there or its hash is wrong.  OUT gets color/svg/*.svg and LICENSE.txt.
cmake_minimum_required(VERSION 3.25)

foreach(var VERSION SHA256 CACHE OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "FetchOpenMoji.cmake: ${var} is not set")
  endif()
endforeach()

set(tarball ${CACHE}/openmoji-${VERSION}.tgz)

function(hash_matches result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS ${tarball})
    file(SHA256 ${tarball} actual)
    if(actual STREQUAL SHA256)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

hash_matches(ok)
if(NOT ok)
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "OpenMoji ${VERSION} is not in ${CACHE} and npm is not installed to fetch it (tools/deps.sh)")
  endif()
  file(MAKE_DIRECTORY ${CACHE})
  file(REMOVE ${tarball})
  # --ignore-scripts: nothing of the package runs, it is only unpacked.
  execute_process(COMMAND ${NPM} pack openmoji@${VERSION} --ignore-scripts --loglevel=error --pack-destination ${CACHE}
                  WORKING_DIRECTORY ${CACHE} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "npm pack openmoji@${VERSION} failed (${result})")
  endif()
  hash_matches(ok)
  if(NOT ok)
    file(REMOVE ${tarball})
    message(FATAL_ERROR "openmoji-${VERSION}.tgz from npm has not the SHA-256 ${SHA256}: refused")
  endif()
endif()

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${OUT}/unpacked
     PATTERNS package/color/svg package/LICENSE.txt)
file(RENAME ${OUT}/unpacked/package/color ${OUT}/color)
file(RENAME ${OUT}/unpacked/package/LICENSE.txt ${OUT}/LICENSE.txt)
file(REMOVE_RECURSE ${OUT}/unpacked)
