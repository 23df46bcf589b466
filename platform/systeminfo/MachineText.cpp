// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Zelvan Tracking authors

#include "MachineText_p.h"

#include <algorithm>

namespace Zelvan::Util {

namespace {

// What a dialog or a one-line log must not be handed: control characters but
// tab; Unicode's bidirectional controls (marks, embeddings, overrides and
// isolates), which reorder the text shown after them; and the line and
// paragraph separators. Joiners stay: emoji need them.
bool isDropped(QChar c)
{
    if (c.category() == QChar::Other_Control)
        return c != u'\t';
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
}

// Most machine texts are printable ASCII well within the limit: those stand
// as they are, with no character to look at twice.
bool isPlainAscii(const std::string& bytes)
{
    return bytes.size() <= machineTextLimit && std::all_of(bytes.begin(), bytes.end(), [](char c) {
               return (c >= 0x20 && c < 0x7f) || c == '\t';
           });
}

} // namespace

std::string machineUtf8(const std::string& bytes)
{
    if (isPlainAscii(bytes))
        return bytes;
    const QByteArray utf8 = machineText(bytes).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString machineText(const std::string& bytes)
{
    if (isPlainAscii(bytes))
        return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
    // A code unit takes at most three bytes, so the first four bytes per unit
    // of the limit hold all that can stay, control characters aside.
    const std::size_t decoded = std::min(bytes.size(), std::size_t{machineTextLimit} * 4);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<int>(decoded));
    QString result;
    result.reserve(machineTextLimit);
    for (const QChar c : text) {
        if (isDropped(c))
            continue;
        if (result.size() == machineTextLimit)
            break;
        result += c;
    }
    if (result.size() == machineTextLimit && result.at(result.size() - 1).isHighSurrogate())
        result.chop(1);
    return result;
}

} // namespace Zelvan::Util
