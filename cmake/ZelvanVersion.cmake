# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The version is CHANGELOG.md's. Its first section is the latest release
# ("## 1.2.0 (2027-01-03)") in the release's own commit, and "## Unreleased"
# in every later one; a build of unreleased work is then the latest release
# followed by "+git", the date and the commit ("1.2.0+git20270103.a4c02ae"),
# which Debian, pkg-config and CMake's VERSION_GREATER order after the
# release and before the next one. Where the source has no git history (a
# tarball) the version comes from .tarball-version, which the scripts that
# make tarballs of unreleased work write.
#
# Sets ZELVAN_RELEASE (x.y.z, what project() takes) and ZELVAN_VERSION (the
# full version). Run as a script, it prints ZELVAN_VERSION:
#
#   cmake -P cmake/ZelvanVersion.cmake
get_filename_component(zelvanSource "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(STRINGS "${zelvanSource}/CHANGELOG.md" zelvanSections REGEX "^## ")
list(GET zelvanSections 0 zelvanFirst)
foreach(section IN LISTS zelvanSections)
    if(section MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+)( |$)")
        set(ZELVAN_RELEASE "${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT ZELVAN_RELEASE)
    message(FATAL_ERROR "CHANGELOG.md names no release (## x.y.z (date))")
endif()

if(zelvanFirst MATCHES "^## ${ZELVAN_RELEASE}( |$)")
    set(ZELVAN_VERSION "${ZELVAN_RELEASE}")
elseif(NOT zelvanFirst STREQUAL "## Unreleased")
    message(FATAL_ERROR "CHANGELOG.md's first section is neither a release nor \"Unreleased\": ${zelvanFirst}")
elseif(EXISTS "${zelvanSource}/.tarball-version")
    file(STRINGS "${zelvanSource}/.tarball-version" ZELVAN_VERSION LIMIT_COUNT 1)
else()
    # Only the source's own history counts, never that of a checkout it lies in.
    find_program(ZELVAN_GIT git)
    set(zelvanTop "")
    if(ZELVAN_GIT)
        execute_process(COMMAND "${ZELVAN_GIT}" -C "${zelvanSource}" rev-parse --show-toplevel
                        OUTPUT_VARIABLE zelvanTop OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(zelvanTop AND zelvanTop STREQUAL zelvanSource)
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZELVAN_GIT}" -C "${zelvanSource}"
                                log -1 --abbrev=7 --date=format-local:%Y%m%d --format=%cd.%h
                        OUTPUT_VARIABLE zelvanCommit OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(ZELVAN_VERSION "${ZELVAN_RELEASE}+git${zelvanCommit}")
    else()
        set(ZELVAN_VERSION "${ZELVAN_RELEASE}+unknown")
    endif()
endif()
if(NOT ZELVAN_VERSION MATCHES "^${ZELVAN_RELEASE}(\\+[0-9a-z.]+)?$")
    message(FATAL_ERROR "The version \"${ZELVAN_VERSION}\" is not ${ZELVAN_RELEASE} or ${ZELVAN_RELEASE}+...")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${ZELVAN_VERSION}")
endif()
