// A fresh program for each window test: the six windows created as at
// start-up, scripted dialogs, a set clock, and its own temporary current
// folder and program folder.
#pragma once

#include "app/main_window.h"
#include "platform/app_paths.h"
#include "platform/editor_lines.h"
#include "platform/widgets.h"
#include "support/fixed_clock.h"
#include "support/scripted_dialogs.h"
#include "support/ui_driver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace kvist::testing {

class AppFixture : public ::testing::Test {
  protected:
    AppFixture();
    void SetUp() override;
    void TearDown() override;

    // Ends the program without asking and starts it again with `paths`, as
    // a user restarting it would.
    void restart();

    // A path in the test's current folder.
    QString inWork(const QString& name) const;
    // The bytes of a file.
    static QByteArray fileBytes(const QString& path);
    // The log view's text with '\n' line breaks.
    QString logText();
    // Sends one key to a widget (press and release).
    static void key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Types text into a widget key by key, as a keyboard sends it: ASCII
    // with its key code ('\r' is Return), other characters with no key code
    // of their own, only their text.
    static void type(QWidget* w, const QString& text);
    // One QSO typed as an operator types it, from the worked-call field: the
    // call, Enter, the received number, Enter, the received locator, Enter.
    // Each part goes to the control that has the keyboard by then, so a row
    // that keeps the keyboard where it was shows in what gets logged.
    void typeQso(const QString& call, const QString& number, const QString& locator);

    // The log view holds `text`, as if it had just been opened: saved.
    void loadLog(const QString& text);
    void loadLog(TextView text);

    // Own call, band, date and the rest of a usable entry row.
    void prepareRow(const QString& myCall = QStringLiteral("XZ9K"));

    QTemporaryDir work;       // the test's current folder
    QTemporaryDir programDir; // where the program file would lie
    QString savedCurrent;
    ScriptedDialogs dialogs;
    FixedClock clock{{2026, 12, 16, 14, 8, 0}};
    AppPaths paths;
    std::unique_ptr<MainWindow> window;
    UiDriver ui{window};
    // Set to false in a test that leaves dialogs unanswered on purpose.
    bool checkDialogsUsed = true;

  private:
    void start();
};

} // namespace kvist::testing
