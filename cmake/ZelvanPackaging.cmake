# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Packages for shipping, made by CPack from the install rules: a Debian
# package of a Linux build (cpack -G DEB), laid out as Debian lays out its own,
# and the SDK zip of a Windows build (cpack -G ZIP), which may hold a Debug
# and a Release build together.
set(CPACK_PACKAGE_NAME "zelvan-tracking${ZELVAN_LOWER_SUFFIX}")
set(CPACK_PACKAGE_VENDOR "The Zelvan Tracking authors")
set(CPACK_PACKAGE_CONTACT "The Zelvan Tracking authors <maintainers@zelvan-tracking.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "${ZELVAN_PACKAGE_NAME}-${PROJECT_VERSION}-win64-mingw")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
    include(ZelvanWindowsRuntime)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelvan-tracking.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared libraries' shlibs file, and the ldconfig calls that go with it.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# A host builds against the headers, which include Qt's and Boost's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qtbase5-dev (>= 5.15), libboost-dev")
if(ZELVAN_QT_MAJOR STREQUAL "6")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4), qt6-5compat-dev, libboost-dev")
endif()
set(CPACK_PACKAGE_DESCRIPTION "A tracker for Qt Widgets applications that wraps the application's own
usage tracker and adds machine facts (operating system, memory, processor,
GPU and monitors) to each event it passes on. With its headers, CMake
package, pkg-config file, qmake feature and the zelvan-enrich tool.")
# The loader's cache learns of the libraries through dpkg's ldconfig trigger
# (CPack's maintainer scripts call ldconfig as well).
file(WRITE "${PROJECT_BINARY_DIR}/debian/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/triggers")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian's documents: the copyright file, the changelogs and the man page,
# compressed as Debian compresses them.
set(docDir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX REPLACE "\n$" "" license "${license}")
string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
string(REGEX REPLACE "\n" "\n " license " ${license}")
set(ZELVAN_LICENSE_TEXT "${license}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in" "${PROJECT_BINARY_DIR}/debian/copyright"
               @ONLY)
string(TIMESTAMP ZELVAN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in"
               "${PROJECT_BINARY_DIR}/debian/changelog.Debian" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_BINARY_DIR}/debian/changelog" COPYONLY)
configure_file("${PROJECT_SOURCE_DIR}/docs/zelvan-enrich.1"
               "${PROJECT_BINARY_DIR}/debian/zelvan-enrich${ZELVAN_LOWER_SUFFIX}.1" COPYONLY)
find_program(GZIP gzip)
set(compressed "")
foreach(document changelog.Debian changelog zelvan-enrich${ZELVAN_LOWER_SUFFIX}.1)
    set(file "${PROJECT_BINARY_DIR}/debian/${document}")
    add_custom_command(OUTPUT "${file}.gz" COMMAND "${GZIP}" -9nkf "${file}"
                       DEPENDS "${file}" VERBATIM)
    list(APPEND compressed "${file}.gz")
endforeach()
add_custom_target(zelvan_debian_documents ALL DEPENDS ${compressed})
install(FILES "${PROJECT_BINARY_DIR}/debian/copyright" "${PROJECT_BINARY_DIR}/debian/changelog.gz"
              "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz"
        DESTINATION "${docDir}")
install(FILES "${PROJECT_BINARY_DIR}/debian/zelvan-enrich${ZELVAN_LOWER_SUFFIX}.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")


include(CPack)
