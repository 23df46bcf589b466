// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "OSConfigFiller.h"

#include "ParamWriter_p.h"
#include "SystemInfo.h"

namespace Zelvan::Tracking::Fillers {

OSConfigFiller::OSConfigFiller() = default;
OSConfigFiller::OSConfigFiller(const OSConfigFiller&) = default;
OSConfigFiller::OSConfigFiller(OSConfigFiller&&) noexcept = default;
OSConfigFiller& OSConfigFiller::operator=(const OSConfigFiller&) = default;
OSConfigFiller& OSConfigFiller::operator=(OSConfigFiller&&) noexcept = default;
OSConfigFiller::~OSConfigFiller() = default;

void OSConfigFiller::appendParams(ParamMap& params)
{
    writeParam(params, "OS_BITS", Util::OSBits());
    writeParam(params, "OS_EDITION", Util::OSEdition());
    writeParam(params, "OS_VERSION", Util::QStringToUtf8(Util::OSVersion()));
    writeParam(params, "OS_NAME", Util::OSName());
}

} // namespace Zelvan::Tracking::Fillers
