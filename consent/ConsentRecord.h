// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

#ifndef ZELVAN_CONSENTRECORD_H
#define ZELVAN_CONSENTRECORD_H

#include "FactLevel.h"
#include "ZelvanTrackingExport.h"

#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace Zelvan::Tracking {

class ConsentRecordPrivate;

// What the user allows of the machine facts that the library's fillers write
// (WorkStationFeaturesFiller::describedFacts()): until the user has been
// asked, none of them. Facts that a later release adds are refused until the
// user is asked again, whatever was allowed before.
class ZELVANTRACKING_EXPORT ConsentRecord {
public:
    // Not asked yet.
    ConsentRecord();
    ConsentRecord(const ConsentRecord& other);
    ConsentRecord(ConsentRecord&& other) noexcept;
    ConsentRecord& operator=(const ConsentRecord& other);
    ConsentRecord& operator=(ConsentRecord&& other) noexcept;
    ~ConsentRecord();

    bool operator==(const ConsentRecord& other) const;
    bool operator!=(const ConsentRecord& other) const { return !(*this == other); }

    // Whether the user has answered.
    bool asked() const;
    // The user's answer: these facts allowed, every other refused. Keys that
    // are not facts of the library are left out.
    void answer(const std::vector<std::string>& allowedFacts);
    void allowNone();
    void allowAll();
    // Allows the facts of level and of the lower ones, refuses the others.
    void allowUpTo(FactLevel level);
    // Back to not asked yet.
    void forget();

    bool allows(const std::string& factKey) const;
    // In the order of describedFacts().
    std::vector<std::string> allowedFacts() const;
    std::vector<std::string> refusedFacts() const;

    // In settings' group "ZelvanTracking/Consent": "Asked" and "AllowedFacts",
    // written out at once. False where they could not be written. A value
    // that is not one the record writes reads as not asked yet.
    bool save(QSettings& settings) const;
    static ConsentRecord load(QSettings& settings);
    // The same with the settings of the host's organisation and application
    // names (QCoreApplication's), which QSettings needs set on Windows and
    // macOS.
    bool save() const;
    static ConsentRecord load();

private:
    std::unique_ptr<ConsentRecordPrivate> d;
};

} // namespace Zelvan::Tracking

#endif
