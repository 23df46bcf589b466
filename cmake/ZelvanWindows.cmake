# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# A Windows build made on Linux with MinGW-w64 runs its programs under Wine:
# run-under-wine in the build tree finds every DLL they need, and CTest runs
# the tests through it.

# Programs and DLLs side by side, as Windows finds them.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Wine takes DOS paths; its drive Z: is the Unix root.
function(zelvan_dos_path out path)
    string(REPLACE "/" "\\" dos "Z:${path}")
    set(${out} "${dos}" PARENT_SCOPE)
endfunction()

set(dllDirectories "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
get_filename_component(qtPrefix "${${ZELVAN_QT}_DIR}/../../.." ABSOLUTE)
list(APPEND dllDirectories "${qtPrefix}/bin")
foreach(runtime libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(directory "${found}" DIRECTORY)
    list(APPEND dllDirectories "${directory}")
endforeach()
set(ZELVAN_WINEPATH "")
foreach(directory IN LISTS dllDirectories)
    zelvan_dos_path(dos "${directory}")
    string(APPEND ZELVAN_WINEPATH "${dos};")
endforeach()
zelvan_dos_path(ZELVAN_QT_PLUGIN_PATH "${qtPrefix}/plugins")
set(ZELVAN_WINEPREFIX "${PROJECT_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix of the tests")
set(ZELVAN_QT_PREFIX "${qtPrefix}")
set(ZELVAN_RUNTIME_DLL_DIRECTORIES "${dllDirectories}")

configure_file("${CMAKE_CURRENT_LIST_DIR}/run-under-wine.in" "${PROJECT_BINARY_DIR}/run-under-wine"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/run-under-wine")
set(ZELVAN_UNDER_WINE ON)
