// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_PROCESSORNAME_P_H
#define ZELVAN_PROCESSORNAME_P_H

#include <functional>
#include <string>

namespace Zelvan::Util::Native::Windows {

// The processor's name: CPUID's brand string on x86, except where Windows
// runs natively on ARM64 (an x64 or x86 program under emulation there asks
// CPUID of the emulator, which names a processor of its own); there, and
// where CPUID names none, the registry's ProcessorNameString, as Windows'
// own settings show it. Each source is asked only when it is the one.
std::string processorNameOf(unsigned short nativeMachine,
                            const std::function<std::string()>& cpuidBrand,
                            const std::function<std::string()>& registryName);

} // namespace Zelvan::Util::Native::Windows

#endif
