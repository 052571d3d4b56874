// A small window that shows the radio link at work outside the main window:
// the band list, a call field, "Inställningar - Rigg..." and the status bar
// panel, wired with the lines the main window uses.
//   build/release/tests/rig/kvist_rig_demo
#include "platform/qt_dialogs.h"
#include "platform/widgets.h"
#include "rig/rig_link.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kvist::installFontSubstitutes();
    kvist::QtDialogs dialogs;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Rigg - prov"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    window.setFont(font);
    auto* row = new QWidget(&window);
    auto* layout = new QHBoxLayout(row);
    auto* bandList = new QComboBox(row);
    bandList->addItems({QStringLiteral("7000"), QStringLiteral("3500")});
    bandList->setCurrentIndex(-1);
    auto* call = new QLineEdit(row);
    call->setPlaceholderText(QStringLiteral("Körd station"));
    layout->addWidget(bandList);
    layout->addWidget(call);
    window.setCentralWidget(row);
    auto* panel = new QLabel(window.statusBar());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(180);
    window.statusBar()->addWidget(panel);

    kvist::RigLink rig(dialogs);
    QObject::connect(&rig, &kvist::RigLink::bandWanted, bandList, [bandList](const QString& band) {
        bandList->setCurrentIndex(bandList->findText(band));
    });
    rig.attachPanel(panel);
    QMenu* settings = window.menuBar()->addMenu(QStringLiteral("Inställningar"));
    QObject::connect(settings->addAction(QStringLiteral("Rigg...")), &QAction::triggered, &rig,
                     [&rig, &window] { rig.showDialog(&window); });
    rig.start();

    window.resize(420, 110);
    window.show();
    return app.exec();
}
