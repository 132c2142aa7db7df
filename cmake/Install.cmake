# Installing, and the Debian package of the same files.
#
#   cmake --install build [--prefix P] [--strip]      (P is /usr/local unless given)
#   cmake --build build --target package              (build/tbz-host_VERSION_amd64.deb;
#                                                      packaging/build-deb does both steps)
#
# What goes where (P is /usr in the package):
#   P/lib/tbz-host/   tbz-host, the two libraries of the class library, the
#                     module tbz_Kwelmor.so, the chart library tbz_charts.so
#                     (loaded when the first chart is drawn, found through
#                     the program's run path) and the sample package: the
#                     host program's folder, where the module looks for its
#                     package
#   P/bin/tbz-host    a link to the program above; the module resolves the
#                     program's real path, so the link may stand anywhere
#   P/bin/tbz-pack    the package tool, which finds the class library through
#                     its run path ($ORIGIN/../lib/tbz-host)
#   P/share/          the desktop entry, its icon, the AppStream metainfo, the
#                     man pages made from the programs' --help, and under
#                     doc/tbz-host/ the licence notes and the changelog
#
# An installed program writes nothing below P: the database goes to
# $XDG_DATA_HOME/tbz-host/, the module's log to $XDG_STATE_HOME/tbz-host/Log/
# (src/platform/sys/LogRoot.h).

set(KW_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(KW_APP_ID pl.kwelmor.trelvan)  # the desktop entry's, the icon's and the metainfo's name
set(KW_LIB_DEST lib/tbz-host)
set(KW_GENERATED_DIR ${CMAKE_BINARY_DIR}/packaging)
set(KW_MAINTAINER "The Kwelmor Trelvan developers <packaging@kwelmor.pl>"
    CACHE STRING "The Maintainer of the Debian package")

# The release history says which version is out and when: its newest entry
# must be the project's version, and gives the metainfo its release date.
file(STRINGS ${KW_PACKAGING_DIR}/changelog _head LIMIT_COUNT 1)
if(NOT _head MATCHES "^tbz-host \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog: its first line is not a Debian changelog entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}")
endif()
file(STRINGS ${KW_PACKAGING_DIR}/changelog _signature REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _signature MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry's signature line has no date")
endif()
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
math(EXPR _month "${_month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" _month ${_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" _day ${_day})
set(KW_RELEASE_DATE "${_year}-${_month}-${_day}")
configure_file(${KW_PACKAGING_DIR}/${KW_APP_ID}.metainfo.xml.in ${KW_GENERATED_DIR}/${KW_APP_ID}.metainfo.xml @ONLY)

# Run paths: the programs and libraries of the host program's folder find
# each other beside themselves; tbz-pack finds them from bin/.
set_target_properties(tbz-host tbz_Kwelmor tbz_charts tbzvcl tbzvcl_qt PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(tbz-pack PROPERTIES INSTALL_RPATH "$ORIGIN/../${KW_LIB_DEST}")

# Libraries are read, not run: 0644, as Debian's policy has them.
set(_library_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS tbz-host RUNTIME DESTINATION ${KW_LIB_DEST})
install(TARGETS tbzvcl tbzvcl_qt LIBRARY DESTINATION ${KW_LIB_DEST} PERMISSIONS ${_library_permissions})
install(TARGETS tbz_Kwelmor tbz_charts LIBRARY DESTINATION ${KW_LIB_DEST} PERMISSIONS ${_library_permissions})
install(FILES ${KW_BIN_DIR}/tbz_Kwelmor.dat DESTINATION ${KW_LIB_DEST})
install(TARGETS tbz-pack RUNTIME DESTINATION bin)
# A relative link, so that the tree can be moved (and as Debian wants links within /usr).
install(CODE "
  set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tbz-host\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(REMOVE \"\${_link}\")
  message(STATUS \"Installing: \${_link} -> ../${KW_LIB_DEST}/tbz-host\")
  file(CREATE_LINK \"../${KW_LIB_DEST}/tbz-host\" \"\${_link}\" SYMBOLIC)")

install(FILES ${KW_PACKAGING_DIR}/${KW_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${KW_PACKAGING_DIR}/${KW_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${KW_GENERATED_DIR}/${KW_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# Man pages from the programs' own --help (one source for both), with the
# sections --help does not hold from packaging/man/.  help2man takes the
# date from SOURCE_DATE_EPOCH, so the same sources give the same page.
find_program(KW_HELP2MAN help2man REQUIRED)
find_program(KW_GZIP gzip REQUIRED)
set(_man_pages "")
function(kw_man_page program summary)
  set(page ${KW_GENERATED_DIR}/${program}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${KW_HELP2MAN} --no-info --section=1 --name=${summary}
            --version-string=${PROJECT_VERSION} --include=${KW_PACKAGING_DIR}/man/${program}.h2m
            --output=${page} $<TARGET_FILE:${program}>
    COMMAND ${KW_GZIP} -9nf ${page}
    DEPENDS ${program} ${KW_PACKAGING_DIR}/man/${program}.h2m
    COMMENT "Man page ${program}(1)"
    VERBATIM)
  set(_man_pages ${_man_pages} ${page}.gz PARENT_SCOPE)
  install(FILES ${page}.gz DESTINATION share/man/man1)
endfunction()
kw_man_page(tbz-host "the program a speech therapist trains patients with")
kw_man_page(tbz-pack "create, list, extract and check resource packages of exercise modules")

# The licence notes of everything bundled and the release history.
add_custom_command(
  OUTPUT ${KW_GENERATED_DIR}/changelog.gz
  COMMAND ${KW_GZIP} -9nc ${KW_PACKAGING_DIR}/changelog > ${KW_GENERATED_DIR}/changelog.gz
  DEPENDS ${KW_PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(packaging_files ALL DEPENDS ${_man_pages} ${KW_GENERATED_DIR}/changelog.gz)
install(FILES ${KW_PACKAGING_DIR}/copyright ${KW_GENERATED_DIR}/changelog.gz DESTINATION share/doc/tbz-host)

# ---- the Debian package -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tbz-host)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)  # xz on every core
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "speech and language therapy exercises in Polish set phrases")
# The first line of the Description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Kwelmor Trelvan is an exercise for Polish speech and language therapy: the
patient sees a saying, a comparison, a proverb or an everyday phrase with
the letters of some words missing, hears it spoken and writes the letters
in, with the keyboard, the mouse or an on-screen keyboard that a single
button can drive.

The package holds tbz-host, the program the therapist starts (patients,
their settings, sessions and their history, reports), the exercise module,
a sample package of phrases with their speech and pictures, and tbz-pack,
the tool that builds and checks such packages.")
# Depends: what dpkg-shlibdeps finds in the programs' and libraries' links
# (Qt's Widgets, Gui and Sql, Qt's Charts through the chart library's,
# libjpeg, libopusfile, libpng, the C++ run-time; Qt's platform plugins for
# X11 and for running without a display, xcb and offscreen, are in
# libqt6gui6, which the links name), and
# what is only loaded at run time, which no link shows:
#   libsdl2-2.0-0       the sound: loaded when the first sound plays
#                       (src/platform/win/SdlAudio.h), so that a start does
#                       not load it and the thirty libraries it brings;
#                       SDL_GetTicks64 is 2.0.18's
#   libqt6sql6-sqlite   Qt's SQLite driver, a plugin: the patients' database
#   fonts-liberation    Liberation Sans, the font of the module's windows
#                       (it stands in for Arial and MS Sans Serif with their metrics)
#   fonts-dejavu-core   DejaVu Sans, the on-screen keyboard's font (for
#                       Verdana), and the host's own window font
#   qt6-translations-l10n  Qt's own Polish texts, loaded at run time, for the
#                       standard buttons and dialogs of the Polish window
#   libpq5              PostgreSQL's client library: its address parser is
#                       loaded when a clinic's server address is first read
#                       (apps/host/store/ServerAddress.cpp)
# Recommends: what only the material editing runs, as programs or data read
# at run time, so that a computer that only trains patients can leave it out:
#   espeak-ng, sox      a phrase spoken and its sound finished (tbz-pack add
#                       --speak, the Materiał tab's "Odsłuchaj" and keep)
#   fonts-noto-color-emoji  the pictograms a therapist finds by a Polish word
#   libqt6sql6-psql     Qt's PostgreSQL driver, a plugin: a clinic's server
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng, sox, fonts-noto-color-emoji, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${KW_LIB_DEST})
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.18), libqt6sql6-sqlite, libpq5, fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
