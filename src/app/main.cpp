// Kvistlogg: a contest logger for the ZRF monthly test.
#include "app/main_window.h"
#include "app/app_windows.h"
#include "files/exit_question.h"
#include "platform/app_paths.h"
#include "platform/qt_dialogs.h"
#include "platform/system_clock.h"
#include "platform/widgets.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvistlogg"));
    kvist::installFontSubstitutes();

    kvist::QtDialogs dialogs;
    kvist::SystemClock clock;
    const kvist::AppPaths paths = kvist::AppPaths::forThisProgram();
    kvist::AppWindows forms = kvist::createAppWindows(dialogs, clock, paths);
    dialogs.setSaveQuestion(
        [form3 = forms.Form3.get()](QWidget*) { return form3->ask(); });

    forms.Form1->show();
    return app.exec();
}
