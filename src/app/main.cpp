// Kvistlogg: a contest logger for the ZRF monthly test.
#include "app/main_window.h"
#include "files/save_question_dialog.h"
#include "platform/app_paths.h"
#include "platform/qt_dialogs.h"
#include "platform/style.h"
#include "platform/system_clock.h"
#include "platform/translations.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kvist::installSwedishTranslation(app);
    kvist::installOwnQtTranslation(app);
    QApplication::setApplicationName(QStringLiteral("Kvistlogg"));
    kvist::installFontSubstitutes();

    kvist::QtDialogs dialogs;
    kvist::SystemClock clock;
    const kvist::AppPaths paths = kvist::AppPaths::forThisProgram();
    // Declared after the dialogs, clock and paths it is given, so it is destroyed before them.
    kvist::MainWindow window(dialogs, clock, paths);
    // Set only now because the question belongs to the window, which itself needed the dialogs
    // first. The lambda holds a reference, so it must not be called once the window is gone.
    dialogs.setSaveQuestion([&window](QWidget* over, const QString& title) {
        return window.saveQuestion().ask(over, title);
    });

    window.show();
    return app.exec();
}
