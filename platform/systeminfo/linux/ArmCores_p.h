// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_ARMCORES_P_H
#define ZELVAN_ARMCORES_P_H

#include <cstddef>

namespace Zelvan::Util::Native::Linux {

struct ArmPart {
    unsigned long id;
    const char* name;
};

// An implementer code of the Arm main ID register with the cores it names:
// a part exists only inside its implementer's row.
struct ArmImplementer {
    unsigned long id;
    const char* name;
    const ArmPart* parts;
    std::size_t partCount;

    const ArmPart* begin() const { return parts; }
    const ArmPart* end() const { return parts + partCount; }
};

struct ArmImplementers {
    const ArmImplementer* first;
    std::size_t count;

    const ArmImplementer* begin() const { return first; }
    const ArmImplementer* end() const { return first + count; }
};

// Every implementer and core in our table.
ArmImplementers armImplementers();

// The implementer's row, and a part in it; null when the table has none.
const ArmImplementer* armImplementer(unsigned long id);
const ArmPart* armPart(const ArmImplementer& implementer, unsigned long id);

} // namespace Zelvan::Util::Native::Linux

#endif
