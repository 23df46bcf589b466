// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "Version.h"

namespace Zelvan::Core {

Version::Version(unsigned int major, unsigned int minor, unsigned int patch, unsigned int build)
    : m_major(major)
    , m_minor(minor)
    , m_patch(patch)
    , m_build(build)
{
}

std::string Version::ToString() const
{
    return std::to_string(m_major) + '.' + std::to_string(m_minor) + '.' + std::to_string(m_patch) +
           '.' + std::to_string(m_build);
}

} // namespace Zelvan::Core
