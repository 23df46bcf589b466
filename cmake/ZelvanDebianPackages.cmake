# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Three Debian packages from the install components, split as Debian splits a
# library: the runtime package named after the soname (the shared libraries,
# and nothing a host builds with), the -dev package (headers, CMake package,
# pkg-config file, qmake feature) and the package of zelvan-enrich.
string(TOLOWER "${ZELVAN_NAME_SUFFIX}" lowerSuffix)
set(ZELVAN_DEB_RUNTIME "libzelvantracking${lowerSuffix}${PROJECT_VERSION_MAJOR}")
if(lowerSuffix)
    set(ZELVAN_DEB_RUNTIME "libzelvantracking${lowerSuffix}-${PROJECT_VERSION_MAJOR}")
endif()
set(ZELVAN_DEB_DEV "libzelvantracking${lowerSuffix}-dev")
set(ZELVAN_DEB_TOOL "zelvan-enrich${ZELVAN_LOWER_SUFFIX}")

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development tool)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE "${CPACK_PACKAGE_NAME}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zelvan-tracking.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Each package's description has its own first line: no shared summary.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(about "It wraps a Qt Widgets application's own usage tracker and adds machine facts
(operating system, memory, processor, GPU and monitors) to each event it
passes on.")
set(debVersion "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

# The runtime package. A host built against a version needs at least that
# version (shlibs ">="), not one build of it.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME "${ZELVAN_DEB_RUNTIME}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# (Only the runtime package holds shared objects.)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS pci.ids)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "usage-event enrichment for Qt Widgets applications
${about} The shared libraries.")
# The loader's cache learns of the libraries through dpkg's ldconfig trigger.
file(WRITE "${PROJECT_BINARY_DIR}/debian/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/triggers")
# Several architectures' runtime packages install side by side; CPack has no
# field for it, so the package is given it once made.
set(CPACK_ZELVAN_MULTIARCH_SAME "${ZELVAN_DEB_RUNTIME}")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian/MultiArchSame.cmake")

# The library reads private layouts of Qt (and of QtWayland where the host runs
# on Wayland), which dpkg-shlibdeps cannot see: the runtime package depends on
# the ABI of the Qt it was built against, as Debian's own users of private Qt
# API do, and breaks any QtWayland but the one it was built against, which
# stays optional.
function(zelvan_debian_package_of file result)
    set(${result} "" PARENT_SCOPE)
    find_program(DPKG_QUERY dpkg-query)
    if(NOT DPKG_QUERY OR NOT EXISTS "${file}")
        return()
    endif()
    get_filename_component(file "${file}" REALPATH)
    execute_process(COMMAND "${DPKG_QUERY}" -S "${file}" OUTPUT_VARIABLE owner
                    RESULT_VARIABLE failed ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND owner MATCHES "^([^:,]+)(:[a-z0-9]+)?: ")
        set(${result} "${CMAKE_MATCH_1}${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
endfunction()
function(zelvan_debian_field package field result)
    execute_process(COMMAND "${DPKG_QUERY}" -W "-f=\${${field}}" "${package}"
                    OUTPUT_VARIABLE value ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

set(runtimeDepends "")
get_target_property(qtCore ${ZELVAN_QT}::Core LOCATION)
zelvan_debian_package_of("${qtCore}" qtCorePackage)
if(qtCorePackage)
    zelvan_debian_field(${qtCorePackage} Provides provides)
    string(REGEX MATCH "qt(6-)?base-abi[^,]*" qtAbi "${provides}")
    if(qtAbi)
        set(runtimeDepends "${qtAbi}")
    endif()
endif()
if(NOT runtimeDepends)
    message(STATUS "Debian packages: ${ZELVAN_QT} is not Debian's; no Qt ABI dependency")
endif()
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${runtimeDepends}")
set(ZELVAN_DEB_QT_ABI "${runtimeDepends}")

set(waylandPackage "libqt5waylandclient5")
if(ZELVAN_QT_MAJOR STREQUAL "6")
    set(waylandPackage "libqt6waylandclient6")
endif()
get_target_property(readsQtWayland ZelvanSystemInfo ZELVAN_WAYLAND_MODES)
if(DPKG_QUERY AND readsQtWayland)
    zelvan_debian_field(${waylandPackage} Version waylandVersion)
    if(waylandVersion MATCHES "^([0-9]+:)?([0-9]+)\\.([0-9]+)\\.([0-9]+)")
        math(EXPR nextPatch "${CMAKE_MATCH_4} + 1")
        set(built "${CMAKE_MATCH_1}${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
        set(next "${CMAKE_MATCH_1}${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${nextPatch}")
        set(CPACK_DEBIAN_RUNTIME_PACKAGE_BREAKS
            "${waylandPackage} (<< ${built}~), ${waylandPackage} (>= ${next}~)")
    endif()
endif()

# The -dev package: a host builds against the headers, which include Qt's and
# Boost's, and links the runtime package of the same build.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "${ZELVAN_DEB_DEV}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${ZELVAN_DEB_RUNTIME} (= ${debVersion}), qtbase5-dev (>= 5.15), libboost-dev")
if(ZELVAN_QT_MAJOR STREQUAL "6")
    set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
        "${ZELVAN_DEB_RUNTIME} (= ${debVersion}), qt6-base-dev (>= 6.4), qt6-5compat-dev, libboost-dev")
endif()
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "usage-event enrichment for Qt Widgets applications - development files
${about} The headers, the CMake package, the pkg-config file and the qmake
feature.")

# The tool. dpkg-shlibdeps finds the runtime package's libraries in the build
# tree but knows no package of them: the dependency on it is named here.
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME "${ZELVAN_DEB_TOOL}")
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "")
foreach(library ZelvanTracking ZelvanSystemInfo ZelvanPlatform)
    get_target_property(folder ${library} BINARY_DIR)
    list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${folder}")
endforeach()
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${ZELVAN_DEB_RUNTIME} (= ${debVersion})")
set(CPACK_DEBIAN_TOOL_DESCRIPTION "prints the machine facts Zelvan Tracking adds to a usage event
zelvan-enrich prints, as JSON, the event that the Zelvan Tracking library
passes on for this machine: what a Qt application using the library reports.")

# Debian's documents in every package: the copyright file and the changelogs,
# compressed as Debian compresses them; the man page with the tool.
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
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
    string(TOUPPER "${component}" upper)
    install(FILES "${PROJECT_BINARY_DIR}/debian/copyright" "${PROJECT_BINARY_DIR}/debian/changelog.gz"
                  "${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME}"
            COMPONENT ${component})
endforeach()
install(FILES "${PROJECT_BINARY_DIR}/debian/zelvan-enrich${ZELVAN_LOWER_SUFFIX}.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT tool)
