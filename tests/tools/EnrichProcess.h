// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#ifndef ZELVAN_TESTS_ENRICHPROCESS_H
#define ZELVAN_TESTS_ENRICHPROCESS_H

// zelvan-enrich, or any program, run as a user runs it: a separate process
// with its output and exit status; and X servers of the tests' own.

#include <QByteArray>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct Outcome {
    int exitStatus = -1;
    QByteArray out;
    QByteArray err;
};

// The size of an X server's main monitor as the server itself reports it
// (xrandr): the primary output, else the one at the origin, else the first
// that has a mode; empty when xrandr fails.
QSize xMainOutputSize(const QProcessEnvironment& environment);

// Runs program to its end (a minute at most); exit status -1 when it crashed
// or did not end. Line ends are "\n" whatever the system writes.
Outcome run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Ends a child that these helpers started, terminating it (killing it after
// milliseconds) only by a process id that a started child has: QProcess
// signals whatever id it holds, and after a start that it took for a success
// under qemu-user that id is -1, which signals every process of the machine.
// A process without such an id is let go unsignalled, and its QProcess then
// signals nothing when destroyed either.
void stopChild(QProcess& process, int milliseconds = 5000);

// Tests of Linux's own facts and of its command line skip themselves elsewhere
// (under Wine, say).
bool onLinux();

// The JSON objects of a JSON-lines output, each checked to parse.
std::vector<QJsonObject> events(const QByteArray& out);

// The params of the one event of a successful run.
QJsonObject paramsOfOneEvent(const Outcome& result);

// A real X server of the test's own, with one screen of a known size.
class XServer {
public:
    XServer(const QString& screen, int dpi);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when no server could be started.
    const QString& display() const { return m_display; }

    // Sets X resources as a desktop does ("Xft.dpi: 144"), with xrdb; false
    // when that fails.
    bool setResources(const QByteArray& resources) const;

private:
    QProcess m_process;
    QString m_display;
};

// An output as a compositor reports it to every client (wayland-info, which
// asks wl_output and xdg-output and nothing of Qt's).
struct ReportedOutput {
    QString name;
    QSize mode;      // the current mode in device pixels, turned as the output is
    QPoint position; // its place in the layout, logical
};

// A headless Wayland compositor of the test's own, in a runtime directory
// of its own: weston with one output, sway with any number (sway refuses to
// run as root: a root caller runs it as nobody), kwin with any number of
// virtual outputs and mutter with one, each with XWayland beside it.
class WaylandCompositor {
public:
    // weston's headless output: its logical size (weston's --width and
    // --height), its integer scale, and a transform such as "rotate-90".
    static WaylandCompositor weston(QSize logicalSize, int scale, const QString& transform = {});
    // sway's headless outputs, in the order sway makes them, each as
    // "WIDTHxHEIGHT SCALE [X,Y]": the mode, a scale that may be fractional
    // and the logical position.
    static WaylandCompositor sway(const QStringList& outputs);
    // kwin's virtual outputs, side by side: their logical size and a scale
    // that may be fractional (the mode is the logical size times the scale),
    // XWayland beside them or not, and the text of kwin's settings (kwinrc)
    // and of the desktop's (kdeglobals).
    static WaylandCompositor kwin(QSize logicalSize, double scale, bool xwayland = false,
                                  int outputs = 1, const QString& kwinrc = {},
                                  const QString& kdeglobals = {});
    // mutter's virtual monitor: its mode and scale, with GNOME's fractional
    // scaling (mutter's experimental "scale-monitor-framebuffer") or without.
    static WaylandCompositor mutter(QSize mode, double scale, bool fractionalScaling);

    WaylandCompositor(WaylandCompositor&&) = delete;
    ~WaylandCompositor();

    // Empty when the compositor did not start.
    const QString& socket() const { return m_socket; }
    // Sets kwin's outputs as a user's display settings do, with
    // kscreen-doctor ("output.Virtual-1.rotation.left"); false, with a
    // failure, when that fails.
    bool setKwinOutputs(const QStringList& settings) const;
    // The compositor's name and version as it gives them ("sway version 1.10.1").
    QString version() const;
    // The outputs in the order the compositor announces them; empty when
    // wayland-info is not installed or fails.
    std::vector<ReportedOutput> reportedOutputs() const;
    // The environment of a client: this one's display, none of X11 or Qt's scaling.
    QProcessEnvironment clientEnvironment() const;
    // The environment of an X client of this compositor's XWayland; empty
    // when it has none.
    QProcessEnvironment xClientEnvironment() const;

private:
    // Starts program (the compositor itself, or a shell that starts it);
    // nothing when the compositor is not installed.
    WaylandCompositor(const QString& compositor, const QString& program,
                      const QStringList& arguments, const QProcessEnvironment& environment);

    // A script for the compositor to start as its client once XWayland is
    // up: it writes XWayland's display for xClientEnvironment.
    QString xDisplayReporter() const;

    QTemporaryDir m_runtime;
    QString m_program;
    QProcess m_process;
    QString m_socket;
};

#endif
