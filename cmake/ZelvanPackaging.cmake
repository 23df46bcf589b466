# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The SDK zip of a Windows build, made by CPack from the install rules
# (cpack -G ZIP), which may hold a Debug and a Release build together. Linux
# distributions package the install rules themselves: Debian's packaging is
# in debian/, and installs nothing of its own through these rules.
if(NOT WIN32)
    return()
endif()
set(CPACK_PACKAGE_NAME "zelvan-tracking${ZELVAN_LOWER_SUFFIX}")
set(CPACK_PACKAGE_VENDOR "The Zelvan Tracking authors")
set(CPACK_PACKAGE_CONTACT "The Zelvan Tracking authors <maintainers@zelvan-tracking.example>")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_GENERATOR ZIP)
# ZelvanTracking-1.1.0-win64-mingw.zip, and -win32- for x86, as CPack names them.
set(bits win64)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(bits win32)
endif()
set(CPACK_PACKAGE_FILE_NAME "${ZELVAN_PACKAGE_NAME}-${ZELVAN_VERSION}-${bits}-mingw")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(ZelvanWindowsRuntime)
include(ZelvanWindowsSdk)
include(CPack)
