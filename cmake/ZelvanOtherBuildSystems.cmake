# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The installed library for hosts that do not build with CMake: a pkg-config
# file (Meson, autotools, plain make) and a qmake feature (CONFIG += zelvan_tracking).
# Both find the prefix from where they are installed, so the prefix can move.

# Boost's headers, unless they are where every compiler looks already. A cross
# build's Boost is a folder of the building machine's, which a package that
# moves to other machines must not name: there the host brings its Boost.
set(ZELVAN_BOOST_INCLUDE "")
set(ZELVAN_BOOST_INCLUDE_FLAG "")
if(Boost_INCLUDE_DIRS AND NOT Boost_INCLUDE_DIRS STREQUAL "/usr/include" AND NOT CMAKE_CROSSCOMPILING)
    set(ZELVAN_BOOST_INCLUDE "${Boost_INCLUDE_DIRS}")
    set(ZELVAN_BOOST_INCLUDE_FLAG "-I${Boost_INCLUDE_DIRS}")
endif()

set(pkgconfigDir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
file(RELATIVE_PATH ZELVAN_PC_TO_PREFIX "/${pkgconfigDir}" "/")
string(REGEX REPLACE "/$" "" ZELVAN_PC_TO_PREFIX "${ZELVAN_PC_TO_PREFIX}")
set(ZELVAN_PC_REQUIRES "")
foreach(component IN LISTS ZELVAN_QT_HOST_COMPONENTS)
    list(APPEND ZELVAN_PC_REQUIRES "${ZELVAN_QT}${component} >= ${ZELVAN_QT_MINIMUM}")
endforeach()
list(JOIN ZELVAN_PC_REQUIRES ", " ZELVAN_PC_REQUIRES)
# A prefix outside the loader's search path needs a run path in the programs
# that link the library; a system prefix (/usr, /usr/local) gives them none.
# The qmake feature follows the same rule: a Debian package's hosts get none,
# which lintian would report as a custom library search path. Each file is
# made in both forms, the one without run paths in system/, and installed as
# ZELVAN_PKGCONFIG_RPATH says (zelvan_install_run_path_file).
set(pcRunPath "")
set(prfRunPath "# The library is on the loader's search path: no run path.")
set(prfNoRunPath "${prfRunPath}")
if(NOT WIN32)
    set(pcRunPath "-Wl,-rpath,\${libdir} ")
    set(prfRunPath "QMAKE_RPATHDIR += $$ZELVAN_TRACKING_PREFIX/${CMAKE_INSTALL_LIBDIR}")
endif()
# Configures TEMPLATE into the build folder twice: with run paths as NAME, and
# without them as system/NAME.
function(zelvan_configure_run_path_file template name)
    set(ZELVAN_PC_RPATH "${pcRunPath}")
    set(ZELVAN_PRF_RPATH "${prfRunPath}")
    configure_file("${template}" "${PROJECT_BINARY_DIR}/${name}" @ONLY)
    set(ZELVAN_PC_RPATH "")
    set(ZELVAN_PRF_RPATH "${prfNoRunPath}")
    configure_file("${template}" "${PROJECT_BINARY_DIR}/system/${name}" @ONLY)
endfunction()
# pkg-config knows no build configurations: a Windows Debug build, whose DLLs
# carry a d, has a file of its own (zelvan-trackingd.pc) beside the Release one.
set(ZELVAN_PC_DEBUG "")
if(WIN32 AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(ZELVAN_PC_DEBUG d)
endif()
set(pcName "zelvan-tracking${ZELVAN_LOWER_SUFFIX}${ZELVAN_PC_DEBUG}.pc")
zelvan_configure_run_path_file("${CMAKE_CURRENT_LIST_DIR}/zelvan-tracking.pc.in" "${pcName}")
zelvan_install_run_path_file("${PROJECT_BINARY_DIR}" "${pcName}" "${pkgconfigDir}" development)
# The consent widgets, for hosts that show the choice: a file of their own.
set(pcName "zelvan-consent-widgets${ZELVAN_LOWER_SUFFIX}${ZELVAN_PC_DEBUG}.pc")
zelvan_configure_run_path_file("${CMAKE_CURRENT_LIST_DIR}/zelvan-consent-widgets.pc.in" "${pcName}")
zelvan_install_run_path_file("${PROJECT_BINARY_DIR}" "${pcName}" "${pkgconfigDir}" development)

# qmake finds features in QMAKEFEATURES and in its own mkspecs/features, which
# for Debian's Qt is lib/<triplet>/qt5/mkspecs/features under /usr.
# A /usr install puts it there, where the system's qmake finds it unasked.
set(featuresDir "mkspecs/features")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT WIN32)
    set(featuresDir "${CMAKE_INSTALL_LIBDIR}/qt${ZELVAN_QT_MAJOR}/mkspecs/features")
endif()
set(ZELVAN_QMAKE_FEATURES_DIR "${featuresDir}" CACHE STRING
    "Where the qmake feature is installed, relative to the prefix")
file(RELATIVE_PATH ZELVAN_PRF_TO_PREFIX "/${ZELVAN_QMAKE_FEATURES_DIR}" "/")
string(REGEX REPLACE "/$" "" ZELVAN_PRF_TO_PREFIX "${ZELVAN_PRF_TO_PREFIX}")
zelvan_configure_run_path_file("${CMAKE_CURRENT_LIST_DIR}/zelvan_tracking.prf.in" zelvan_tracking.prf)
zelvan_install_run_path_file("${PROJECT_BINARY_DIR}" zelvan_tracking.prf "${ZELVAN_QMAKE_FEATURES_DIR}" development)
# Loads zelvan_tracking, whose run path it shares: one form.
configure_file("${CMAKE_CURRENT_LIST_DIR}/zelvan_consent_widgets.prf.in"
               "${PROJECT_BINARY_DIR}/zelvan_consent_widgets.prf" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/zelvan_consent_widgets.prf"
        DESTINATION "${ZELVAN_QMAKE_FEATURES_DIR}" COMPONENT development)
