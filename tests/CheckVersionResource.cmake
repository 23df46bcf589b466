# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# A Windows program or DLL carries a version resource: the product, its
# version and its licence, as Windows shows them in the file's properties.
#   cmake -DFILE=<.dll or .exe> -DVERSION=<x.y.z> -P CheckVersionResource.cmake
file(STRINGS "${FILE}" texts ENCODING UTF-16LE)
foreach(wanted "Zelvan Tracking" "${VERSION}" "MIT licence" "VS_VERSION_INFO")
    list(FIND texts "${wanted}" at)
    if(at EQUAL -1)
        string(FIND "${texts}" "${wanted}" inside)
        if(inside EQUAL -1)
            message(FATAL_ERROR "${FILE} has no \"${wanted}\" in its version resource")
        endif()
    endif()
endforeach()
message(STATUS "${FILE}: version resource with ${VERSION}")
