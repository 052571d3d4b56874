// The wiring the main window gives the radio, in miniature: a band list with
// the program's two bands, a status bar with a panel for the radio, and a
// RigLink connected to both with the same few lines.
#pragma once

#include "rig/rig_link.h"
#include "rig_test_support.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace kvist::testing {

struct RigHarness {
    explicit RigHarness(RigControl::Timing timing = fastRigTiming())
        : link(dialogs, dir.filePath(QStringLiteral("Kvistlogg.conf")), timing, nullptr) {
        auto* layout = new QVBoxLayout(&window);
        bandList = new QComboBox(&window);
        bandList->addItems({QStringLiteral("7000"), QStringLiteral("3500")});
        bandList->setCurrentIndex(-1);
        layout->addWidget(bandList);
        auto* status = new QStatusBar(&window);
        layout->addWidget(status);
        rigPanel = new QLabel(status);
        status->addWidget(rigPanel);

        // The lines the main window writes.
        QObject::connect(&link, &RigLink::bandWanted, bandList, [this](const QString& band) {
            bandList->setCurrentIndex(bandList->findText(band));
        });
        link.attachPanel(rigPanel);
        link.start();

        window.show();
    }

    // As UTF-8, so that a failing comparison prints readable text.
    std::string band() const { return bandList->currentText().toStdString(); }
    std::string panel() const { return rigPanel->text().toStdString(); }
    bool panelShown() const { return rigPanel->isVisibleTo(&window); }

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QWidget window;
    QComboBox* bandList = nullptr;
    QLabel* rigPanel = nullptr;
    RigLink link;
};

} // namespace kvist::testing
