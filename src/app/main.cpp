// Kvistlogg: a contest logger for the ZRF monthly test.
#include "app/main_window.h"
#include "files/save_question_dialog.h"
#include "platform/app_paths.h"
#include "platform/qt_dialogs.h"
#include "platform/style.h"
#include "platform/system_clock.h"
#include "platform/translations.h"

#include <QApplication>

#include <malloc.h>

int main(int argc, char* argv[]) {
    // Large blocks (a copy of a long log's text, made for a moment) get
    // pages of their own that go back to the system when they are freed;
    // left to itself the allocator soon keeps them in the heap, which then
    // stays as large as the largest moment.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    kvist::installSwedishTranslation(app);
    kvist::installOwnQtTranslation(app);
    QApplication::setApplicationName(QStringLiteral("Kvistlogg"));
    kvist::installFontSubstitutes();

    kvist::QtDialogs dialogs;
    kvist::SystemClock clock;
    const kvist::AppPaths paths = kvist::AppPaths::forThisProgram();
    kvist::MainWindow window(dialogs, clock, paths);
    dialogs.setSaveQuestion([&window](QWidget* over, const QString& title) {
        return window.saveQuestion().ask(over, title);
    });

    window.show();
    return app.exec();
}
