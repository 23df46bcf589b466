#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors
# The installed Qt Linguist template holds exactly the texts of the sources
# (tools/update-translations.sh writes it anew).
#
#   tools/lint/translation-template.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tools/update-translations.sh "$work/template.ts"
if ! diff -u consent/widgets/translations/zelvan_consent_widgets.ts "$work/template.ts"; then
    echo "the translation template is not the sources': run tools/update-translations.sh" >&2
    exit 1
fi
