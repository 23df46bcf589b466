# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Run by CPack once the Debian packages are made: gives the runtime package
# "Multi-Arch: same", for which CPack has no setting, by rebuilding it with
# dpkg-deb from its own contents. CPack's maintainer scripts, which only call
# ldconfig, go on the way: the package's ldconfig trigger does that.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    execute_process(COMMAND dpkg-deb -f "${deb}" Package OUTPUT_VARIABLE package
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT package STREQUAL CPACK_ZELVAN_MULTIARCH_SAME)
        continue()
    endif()
    set(tree "${deb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${tree}/DEBIAN/control" control)
    if(NOT control MATCHES "\nMulti-Arch:")
        string(REGEX REPLACE "(^|\n)(Architecture: [^\n]*\n)" "\\1\\2Multi-Arch: same\n" control
                             "${control}")
        file(WRITE "${tree}/DEBIAN/control" "${control}")
    endif()
    foreach(script postinst postrm)
        file(READ "${tree}/DEBIAN/${script}" text)
        string(REGEX REPLACE "#[^\n]*\n|if \\[ \"\\$1\" = \"[a-z]+\" \\]; then|set -e|ldconfig|fi|[ \t\n]" ""
                             rest "${text}")
        if(rest STREQUAL "")
            file(REMOVE "${tree}/DEBIAN/${script}")
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${tree}" "${deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
