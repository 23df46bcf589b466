#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors
# Writes the Qt Linguist template of every text the library shows people (the
# consent panel's and dialog's, the facts' names and descriptions) from the
# sources: consent/widgets/translations/zelvan_consent_widgets.ts, or OUT.
# Without locations, so that the template changes only when a text does.
#
#   tools/update-translations.sh [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-consent/widgets/translations/zelvan_consent_widgets.ts}
lupdate=/usr/lib/qt5/bin/lupdate
[ -x "$lupdate" ] || lupdate=lupdate
"$lupdate" -silent -locations none -no-obsolete \
    consent/widgets/*.cpp fillers/WorkStationFeaturesFiller.cpp -ts "$out"
