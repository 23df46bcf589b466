# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# What the Windows SDK holds besides the builds: a README, the CHANGELOG and
# the licence texts of every binary it redistributes (this library's, Qt's and
# what Qt bundles as built, GCC's runtime, MinGW-w64's winpthreads).
set(ZELVAN_SDK_QT "${${ZELVAN_QT}Core_VERSION}")
# Debian's MinGW-w64 GCC 12.2.0 calls itself 12.0.0 (its __GNUC_MINOR__ is 0):
# where a Debian package holds the compiler, its version says the release.
string(REGEX MATCH "^[0-9]+(\\.[0-9]+)*" ZELVAN_SDK_GCC "${CMAKE_CXX_COMPILER_VERSION}")
set(ZELVAN_SDK_COMPILER "")
get_filename_component(compiler "${CMAKE_CXX_COMPILER}" REALPATH)
execute_process(COMMAND dpkg-query -S "${compiler}" OUTPUT_VARIABLE owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(owner MATCHES "^([^:, ]+): ")
    set(package "${CMAKE_MATCH_1}")
    execute_process(COMMAND dpkg-query -W "-f=\${Package} \${Version}" "${package}"
                    OUTPUT_VARIABLE packaged ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REGEX MATCH "^[0-9]+" major "${CMAKE_CXX_COMPILER_VERSION}")
    if(packaged MATCHES "^[^ ]+ ([0-9]+:)?(${major}\\.[0-9]+\\.[0-9]+)")
        set(ZELVAN_SDK_GCC "${CMAKE_MATCH_2}")
        set(ZELVAN_SDK_COMPILER "\n  The DLLs were built with Debian's ${packaged}.")
    endif()
endif()
set(ZELVAN_SDK_TRIPLET "${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32")
set(ZELVAN_SDK_LIBGCC_NOTE "")
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(ZELVAN_SDK_BITS "32-bit, x86")
    set(ZELVAN_SDK_EXCEPTIONS "DWARF-2")
    set(ZELVAN_SDK_LIBGCC libgcc_s_dw2-1.dll)
    set(ZELVAN_SDK_LIBGCC_NOTE "\n- A host that links libgcc shared, as GCC does by default (not\n  -static-libgcc): with DWARF-2 unwinding an exception crosses from the\n  library's DLLs into the host only through the one shared libgcc.")
else()
    set(ZELVAN_SDK_BITS "64-bit")
    set(ZELVAN_SDK_EXCEPTIONS "SEH")
    set(ZELVAN_SDK_LIBGCC libgcc_s_seh-1.dll)
endif()
string(LENGTH "Zelvan Tracking ${ZELVAN_VERSION} for Windows (${ZELVAN_SDK_BITS}, MinGW-w64)" length)
string(REPEAT "=" ${length} ZELVAN_SDK_UNDERLINE)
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
string(REPLACE "_" "-" gccRuntime "gcc-mingw-w64-${CMAKE_SYSTEM_PROCESSOR}-posix-runtime")
foreach(package ${gccRuntime} mingw-w64-common)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(EXISTS "${copyright}")
        install(FILES "${copyright}" DESTINATION licenses/${package} COMPONENT runtime)
    endif()
endforeach()
if(EXISTS /usr/share/common-licenses/GPL-3)
    install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses/${gccRuntime} COMPONENT runtime)
endif()
