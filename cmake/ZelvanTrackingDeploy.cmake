# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# zelvan_deploy(<target>): puts beside a host's program what it must ship
# because of this library, after each build and on install (into bin): on
# Windows the library's three DLLs, and the consent widgets' DLL for a program
# that links Zelvan::ConsentWidgets (call it after target_link_libraries), the
# Debug or the Release ones as the host's configuration links them, and the
# MinGW runtime that they need, from this package's bin folder
# (libgcc_s_seh-1.dll for 64-bit programs, libgcc_s_dw2-1.dll for 32-bit ones).
# Qt's own DLLs are windeployqt's part. Elsewhere it does nothing: the loader
# finds the libraries by their install.
function(zelvan_deploy target)
    if(NOT WIN32)
        return()
    endif()
    set(files "")
    set(libraries Platform SystemInfo Tracking)
    get_target_property(linked ${target} LINK_LIBRARIES)
    if(linked AND "Zelvan::ConsentWidgets" IN_LIST linked)
        list(APPEND libraries ConsentWidgets)
    endif()
    foreach(library IN LISTS libraries)
        list(APPEND files "$<TARGET_FILE:Zelvan::${library}>")
    endforeach()
    foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libgcc_s_dw2-1.dll libwinpthread-1.dll)
        if(EXISTS "${_ZELVAN_PREFIX}/bin/${runtime}")
            list(APPEND files "${_ZELVAN_PREFIX}/bin/${runtime}")
        endif()
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${files}
                               "$<TARGET_FILE_DIR:${target}>"
                       VERBATIM)
    install(FILES ${files} DESTINATION bin)
endfunction()
