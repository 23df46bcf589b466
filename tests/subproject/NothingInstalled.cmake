# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
set(prefix "${BINARY_DIR}/installed")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BINARY_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE result)
file(GLOB_RECURSE installed "${prefix}/*")
if(NOT result EQUAL 0 OR installed)
    message(FATAL_ERROR "installing the host installed: ${installed}")
endif()
