# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The installed library for hosts that do not build with CMake: a pkg-config
# file (Meson, autotools, plain make) and a qmake feature (CONFIG += zelvan_tracking).
# Both find the prefix from where they are installed, so the prefix can move.

# Boost's headers, unless they are where every compiler looks already.
set(ZELVAN_BOOST_INCLUDE "")
set(ZELVAN_BOOST_INCLUDE_FLAG "")
if(Boost_INCLUDE_DIRS AND NOT Boost_INCLUDE_DIRS STREQUAL "/usr/include")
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
set(pcName "zelvan-tracking${ZELVAN_LOWER_SUFFIX}.pc")
configure_file("${CMAKE_CURRENT_LIST_DIR}/zelvan-tracking.pc.in" "${PROJECT_BINARY_DIR}/${pcName}"
               @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${pcName}" DESTINATION "${pkgconfigDir}")

configure_file("${CMAKE_CURRENT_LIST_DIR}/zelvan_tracking.prf.in"
               "${PROJECT_BINARY_DIR}/zelvan_tracking.prf" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/zelvan_tracking.prf" DESTINATION mkspecs/features)
