# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The Qt that the library builds with, and everything that depends on its
# major version: the one place where Qt 5 and Qt 6 differ in the build.
#
#   ZELVAN_QT             Qt5 or Qt6, the prefix of Qt's targets (${ZELVAN_QT}::Core)
#   ZELVAN_QT_MINIMUM     the oldest Qt of that major that the library supports
#   ZELVAN_QT_REGEXP      the target that holds QRegExp, which the tests hold the
#                         library's wildcard matching against
#   ZELVAN_NAME_SUFFIX    "" for Qt 5, "Qt6" for Qt 6: library and package names
#                         carry it, as Qt5Core and Qt6Core do, so that both
#                         builds can be installed side by side
#   ZELVAN_PACKAGE_NAME   ZelvanTracking or ZelvanTrackingQt6, for find_package
set(ZELVAN_QT_MAJOR 5 CACHE STRING "The Qt major version to build with: 5 (5.15) or 6 (6.4 or newer)")
set_property(CACHE ZELVAN_QT_MAJOR PROPERTY STRINGS 5 6)

if(ZELVAN_QT_MAJOR STREQUAL "5")
    set(ZELVAN_QT Qt5)
    set(ZELVAN_QT_MINIMUM 5.15)
    set(ZELVAN_QT_COMPONENTS Core Gui Widgets)
    set(ZELVAN_QT_REGEXP Qt5::Core)
    set(ZELVAN_NAME_SUFFIX "")
elseif(ZELVAN_QT_MAJOR STREQUAL "6")
    set(ZELVAN_QT Qt6)
    set(ZELVAN_QT_MINIMUM 6.4)
    # QRegExp, whose Wildcard rules the registry's patterns follow, lives on in
    # Core5Compat: the tests compare the library's matcher with it.
    set(ZELVAN_QT_COMPONENTS Core Gui Widgets Core5Compat)
    set(ZELVAN_QT_REGEXP Qt6::Core5Compat)
    set(ZELVAN_NAME_SUFFIX Qt6)
else()
    message(FATAL_ERROR "ZELVAN_QT_MAJOR is 5 or 6, not ${ZELVAN_QT_MAJOR}")
endif()
# What a host needs of Qt to build against the library: its headers use Core,
# and its fillers need a QApplication.
set(ZELVAN_QT_HOST_COMPONENTS Core Gui Widgets)
set(ZELVAN_PACKAGE_NAME ZelvanTracking${ZELVAN_NAME_SUFFIX})
string(TOLOWER "${ZELVAN_NAME_SUFFIX}" suffix)
set(ZELVAN_LOWER_SUFFIX "")
if(suffix)
    set(ZELVAN_LOWER_SUFFIX "-${suffix}")
endif()

if(WIN32 AND CMAKE_CROSSCOMPILING)
    include(ZelvanQtForWindows)
endif()
find_package(${ZELVAN_QT} ${ZELVAN_QT_MINIMUM} REQUIRED COMPONENTS ${ZELVAN_QT_COMPONENTS})
