#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors
# Every C++ file of the checkout as .clang-format lays it out.
#
#   tools/lint/clang-format.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
git ls-files '*.cpp' '*.h' ':!tests/fixtures' | xargs clang-format --dry-run -Werror
