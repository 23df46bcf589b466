// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_OFFSCREENSCREEN_H
#define ZELVAN_TESTS_OFFSCREENSCREEN_H

// The one screen of Qt's offscreen platform, which the tests run on: the
// build passes its facts, since Qt 5 and Qt 6 differ (800x600 at 100 dpi;
// 800x800 at 96 logical and 100 physical dpi).
namespace Offscreen {

constexpr int width = ZELVAN_OFFSCREEN_WIDTH;
constexpr int height = ZELVAN_OFFSCREEN_HEIGHT;
constexpr const char* size = ZELVAN_OFFSCREEN_SIZE;
constexpr const char* logicalDpi = ZELVAN_OFFSCREEN_LOGICAL_DPI;
constexpr const char* physicalDpi = ZELVAN_OFFSCREEN_PHYSICAL_DPI;

} // namespace Offscreen

#endif
