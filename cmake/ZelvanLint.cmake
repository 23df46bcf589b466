# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# The lint checks as tests labelled lint (the lint preset): clang-format over
# the checkout, the headers' names, clang-tidy over what this build compiles,
# the translation template against the sources.
set(lint "${PROJECT_SOURCE_DIR}/tools/lint")
add_test(NAME lint_clang_format COMMAND "${lint}/clang-format.sh")
add_test(NAME lint_header_names COMMAND "${lint}/header-names.sh" "${PROJECT_BINARY_DIR}")
add_test(NAME lint_clang_tidy COMMAND "${lint}/clang-tidy.sh" "${PROJECT_BINARY_DIR}")
add_test(NAME lint_translation_template COMMAND "${lint}/translation-template.sh")
set_tests_properties(lint_clang_format lint_header_names lint_clang_tidy lint_translation_template
                     PROPERTIES LABELS lint)
set_tests_properties(lint_clang_tidy PROPERTIES TIMEOUT 3600 RUN_SERIAL ON)
