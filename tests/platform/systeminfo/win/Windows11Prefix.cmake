# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Makes the Wine prefix WINEPREFIX report Windows 11: Windows 10 as winecfg
# sets it, with a build number of Windows 11, which is all that tells them apart.
set(ENV{WINEPREFIX} "${WINEPREFIX}")
set(key "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion")
foreach(command "winecfg;-v;win10"
                "reg;add;${key};/v;CurrentBuildNumber;/t;REG_SZ;/d;22631;/f"
                "reg;add;${key};/v;CurrentBuild;/t;REG_SZ;/d;22631;/f")
    execute_process(COMMAND wine ${command} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "wine ${command} failed: ${result}")
    endif()
endforeach()
