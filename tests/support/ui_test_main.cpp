// Runs the window tests inside one application object on the offscreen
// platform, with the home and data folders in a fresh temporary folder so
// that no test touches a real user's files.
#include <gtest/gtest.h>

#include "platform/style.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {
// The offscreen platform's remark about size hints says nothing about the
// program; everything else goes through.
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.contains(QLatin1String("propagateSizeHints")))
        return;
    previousHandler(type, ctx, msg);
}
} // namespace

int main(int argc, char** argv) {
    previousHandler = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kvist::installFontSubstitutes();
    return RUN_ALL_TESTS();
}
