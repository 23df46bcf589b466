# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# What the Windows SDK carries besides the library, so that its zelvan-enrich.exe
# runs from the unpacked folder alone and hosts can deploy the MinGW runtime:
# the runtime DLLs of the compiler (libstdc++ stripped of its 20 MB of debug
# information) and Qt's DLLs with the windows and offscreen platforms.
set(runtimeDir "${PROJECT_BINARY_DIR}/runtime")
set(runtimeFiles "")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        continue()
    endif()
    add_custom_command(OUTPUT "${runtimeDir}/${runtime}"
                       COMMAND "${CMAKE_STRIP}" --strip-debug -o "${runtimeDir}/${runtime}" "${found}"
                       DEPENDS "${found}" VERBATIM)
    list(APPEND runtimeFiles "${runtimeDir}/${runtime}")
endforeach()
file(MAKE_DIRECTORY "${runtimeDir}")
add_custom_target(zelvan_windows_runtime ALL DEPENDS ${runtimeFiles})
install(FILES ${runtimeFiles} DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime)

if(ZELVAN_BUILD_TOOLS)
    foreach(module Core Gui Widgets)
        install(FILES "$<TARGET_FILE:${ZELVAN_QT}::${module}>" DESTINATION "${CMAKE_INSTALL_BINDIR}"
                COMPONENT runtime)
    endforeach()
    foreach(plugin QWindowsIntegrationPlugin QOffscreenIntegrationPlugin)
        if(TARGET ${ZELVAN_QT}::${plugin})
            install(FILES "$<TARGET_FILE:${ZELVAN_QT}::${plugin}>"
                    DESTINATION "${CMAKE_INSTALL_BINDIR}/platforms" COMPONENT runtime)
        endif()
    endforeach()
endif()
