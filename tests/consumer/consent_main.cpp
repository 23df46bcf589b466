// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2027 The Zelvan Tracking authors

// A host that shows the consent panel, built against the installed package
// only: the panel lists every fact and shows the choice it is given.
#include <zelvan/ConsentPanel.h>
#include <zelvan/FactLevel.h>
#include <zelvan/WorkStationFeaturesFiller.h>

#include <QApplication>
#include <QCheckBox>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace Zelvan::Tracking;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ConsentRecord basic;
    basic.allowUpTo(FactLevel::BasicSystem);
    ConsentPanel panel;
    panel.setRecord(basic);
    const auto boxes = panel.findChildren<QCheckBox*>();
    const auto facts = Fillers::WorkStationFeaturesFiller::describedFacts().size();
    std::cout << "consent panel: " << boxes.size() << " of " << facts << " facts\n";
    return static_cast<std::size_t>(boxes.size()) == facts && panel.record() == basic ? 0 : 1;
}
