# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Debian's build flags, as a Debian package of the library is built: the
# hardening ones (fortified functions, stack protector, full RELRO with
# immediate binding) and debug information, which the packages strip and the
# ABI check reads.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${DPKG_BUILDFLAGS}" --get ${kind}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(debian${kind} "${flags}")
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${debianCPPFLAGS} ${debianCXXFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debianLDFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debianLDFLAGS}")
