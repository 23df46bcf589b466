// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_FAKESYSTEMINFO_H
#define ZELVAN_TESTS_FAKESYSTEMINFO_H

#include <zelvan/ZelvanSystemInfoExport.h>

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Stands in for the system information library at link time: every function
// returns the value a test set, logs its name, and throws std::runtime_error
// when the test named it in failingFunction.
namespace FakeSystemInfo {

struct Values {
    std::string appBits = "64";
    std::string osBits = "64";
    std::string osEdition = "Professional";
    QString osVersion = QStringLiteral("10.0.22631.4317");
    std::string osName = "Windows 11";
    QString gpuModel = QStringLiteral("NVIDIA GeForce GTX 1080");
    std::uint64_t memoryPhysical = std::uint64_t{16} << 30;
    std::uint64_t memoryVirtual = std::uint64_t{32} << 30;
    QString processorName = QStringLiteral("AMD Ryzen 7 5800X 8-Core Processor");
    std::uint64_t monitorsCount = 2;
    double mainMonitorWidth = 1920;
    double mainMonitorHeight = 1080;
};

struct State {
    Values values;
    std::string failingFunction;
    std::vector<std::string> calls;
};

// The state the fake functions read; reset() gives the defaults above.
ZELVANSYSTEMINFO_EXPORT State& state();
ZELVANSYSTEMINFO_EXPORT void reset();

} // namespace FakeSystemInfo

#endif
