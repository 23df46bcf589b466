// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "WaylandOutput_p.h"

#include "NoVptrCheck_p.h"

#include <QtWaylandClient/private/qwaylandscreen_p.h>

#include <cstring>
#include <typeinfo>

namespace Zelvan::Util {

namespace {

// QtWayland keeps the output's current mode, as wl_output reported it, in a
// member of its screen that no function returns: an explicit instantiation
// may name it. Only the member's offset is taken; nothing of QtWayland is
// linked, so the library loads where QtWayland is not installed.
using GeometryMember = QRect QtWaylandClient::QWaylandScreen::*;
GeometryMember modeGeometry();

template <GeometryMember member>
struct ModeGeometry {
    friend GeometryMember modeGeometry() { return member; }
};
template struct ModeGeometry<&QtWaylandClient::QWaylandScreen::mGeometry>;

// The screen's dynamic type by its name: comparing type_info objects would
// need QtWayland's own.
bool isQtWaylandScreen(const QPlatformScreen& screen)
{
    const char* name = typeid(screen).name();
    if (*name == '*')
        ++name;
    return std::strcmp(name, "N15QtWaylandClient14QWaylandScreenE") == 0;
}

} // namespace

ZELVAN_NO_VPTR_CHECK std::optional<QSize> waylandOutputSize(const QPlatformScreen& screen)
{
    if (!isQtWaylandScreen(screen))
        return std::nullopt;
    const auto& wayland = static_cast<const QtWaylandClient::QWaylandScreen&>(screen);
    QSize mode = (wayland.*modeGeometry()).size();
    if (mode.isEmpty())
        return std::nullopt;
    // The mode is the panel's own; a turned output is the other way round.
    // QtWayland names the turn as the orientation it gives the screen.
    const Qt::ScreenOrientation orientation = screen.orientation();
    const bool turnedToPortrait =
        orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation;
    if (orientation != Qt::PrimaryOrientation && turnedToPortrait != (mode.height() > mode.width()))
        mode.transpose();
    return mode;
}

} // namespace Zelvan::Util
