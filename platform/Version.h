// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_VERSION_H
#define ZELVAN_VERSION_H

#include "ZelvanPlatformExport.h"

#include <string>

namespace Zelvan::Core {

// The host application's version, handed to the source tracker on Initialize.
class ZELVANPLATFORM_EXPORT Version {
public:
    Version() = default;
    Version(unsigned int major, unsigned int minor, unsigned int patch = 0, unsigned int build = 0);

    unsigned int Major() const { return m_major; }
    unsigned int Minor() const { return m_minor; }
    unsigned int Patch() const { return m_patch; }
    unsigned int Build() const { return m_build; }

    // "major.minor.patch.build"
    std::string ToString() const;

    friend bool operator==(const Version& a, const Version& b)
    {
        return a.m_major == b.m_major && a.m_minor == b.m_minor && a.m_patch == b.m_patch &&
               a.m_build == b.m_build;
    }
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }

private:
    unsigned int m_major = 0;
    unsigned int m_minor = 0;
    unsigned int m_patch = 0;
    unsigned int m_build = 0;
};

} // namespace Zelvan::Core

#endif
