# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# valgrind's memcheck over the tests: no error, no definite leak. The options
# are also CTest's memcheck settings (ctest -T memcheck runs each test case
# under them), and tests/CMakeLists.txt adds one test labelled memcheck per
# test program that runs the whole program under them once. PCRE2's JIT code
# (QRegularExpression) reads in whole words, which memcheck reports: the tests
# run with Qt's JIT off.
find_program(MEMORYCHECK_COMMAND valgrind REQUIRED)
set(ZELVAN_VALGRIND_SUPPRESSIONS "${PROJECT_SOURCE_DIR}/tests/sanitizers/valgrind.supp")
set(ZELVAN_VALGRIND_OPTIONS --quiet --error-exitcode=1 --leak-check=full --track-fds=yes
    --soname-synonyms=somalloc=nouserintercepts --errors-for-leak-kinds=definite
    --show-leak-kinds=definite)
set(ZELVAN_VALGRIND_ENVIRONMENT ZELVAN_UNDER_VALGRIND=1 QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0)
list(JOIN ZELVAN_VALGRIND_OPTIONS " " options)
if(NOT MEMORYCHECK_COMMAND_OPTIONS)
    set(MEMORYCHECK_COMMAND_OPTIONS "${options}" CACHE STRING "valgrind's options under ctest -T memcheck"
        FORCE)
endif()
if(NOT MEMORYCHECK_SUPPRESSIONS_FILE)
    set(MEMORYCHECK_SUPPRESSIONS_FILE "${ZELVAN_VALGRIND_SUPPRESSIONS}" CACHE FILEPATH
        "valgrind's suppressions under ctest -T memcheck" FORCE)
endif()
include(CTest)
