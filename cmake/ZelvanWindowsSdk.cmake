# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# What the Windows SDK holds besides the builds: a README, the CHANGELOG and
# the licence texts of every binary it redistributes (this library's, Qt's and
# what Qt bundles as built, GCC's runtime, MinGW-w64's winpthreads).
set(ZELVAN_SDK_QT "${${ZELVAN_QT}Core_VERSION}")
string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" ZELVAN_SDK_GCC "${CMAKE_CXX_COMPILER_VERSION}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/sdk/README.txt.in" "${PROJECT_BINARY_DIR}/sdk/README.txt" @ONLY
               NEWLINE_STYLE CRLF)
install(FILES "${PROJECT_BINARY_DIR}/sdk/README.txt" "${PROJECT_SOURCE_DIR}/CHANGELOG.md"
              "${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md"
        DESTINATION . COMPONENT development)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION licenses/ZelvanTracking COMPONENT development)

get_filename_component(qtPrefix "${${ZELVAN_QT}_DIR}/../../.." ABSOLUTE)
if(EXISTS "${qtPrefix}/licenses/LICENSE.LGPL3")
    install(DIRECTORY "${qtPrefix}/licenses/" DESTINATION licenses/Qt COMPONENT runtime)
else()
    message(WARNING "Qt for Windows at ${qtPrefix} has no licenses folder: the SDK lacks Qt's licence texts"
                    " (tools/windows/build-qt.sh adds it)")
endif()
# Debian's copyright files of the MinGW-w64 packages hold the texts: GCC's
# runtime (GPL 3 with the GCC Runtime Library Exception) and winpthreads'.
foreach(package gcc-mingw-w64-x86-64-posix-runtime mingw-w64-common)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(EXISTS "${copyright}")
        install(FILES "${copyright}" DESTINATION licenses/${package} COMPONENT runtime)
    endif()
endforeach()
if(EXISTS /usr/share/common-licenses/GPL-3)
    install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses/gcc-mingw-w64-x86-64-posix-runtime
            COMPONENT runtime)
endif()
