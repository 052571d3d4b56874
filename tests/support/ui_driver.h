// What the window tests reach in the program's windows: each window's
// controls by the names the window gave them (find(entryRow::timeField)) and
// what else a test needs of it, named by what it is. Tests go through this
// driver only, so the windows keep their controls and state to themselves.
#pragma once

#include "core/text.h"
#include "platform/dialogs.h"
#include "platform/line_marks.h"
#include "support/find_control.h"

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace kvist {

class BackupWriter;
struct CallBook;
class EditorLines;
class HistoryLink;
class KeyingLink;
class PartialCallWindow;
class ReviewLink;
class ReviewWindow;
class RigLink;
class MainWindow;

namespace testing {

// The program's windows: the main window, which holds the others.
using Windows = std::unique_ptr<MainWindow>;

// The new-log dialog "Ny logg".
class NewLogDriver {
  public:
    explicit NewLogDriver(Windows& w) : w_(w) {}
    QWidget& window();
    // A control of the window by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }

    // The profiles as last read or stored.
    const CallBook& profiles();
    QStringList profileReadPaths();
    QString profileWritePath();
    QStringList soapboxLines();

  private:
    Windows& w_;
};

// The save question "Vill Du spara loggen?".
class SaveQuestionDriver {
  public:
    explicit SaveQuestionDriver(Windows& w) : w_(w) {}
    QDialog& window();
    // A control of the window by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }
    // Asks modally for the command `title` ("Avsluta", "Öppna", "Ny logg").
    SaveAnswer ask(const QString& title = QStringLiteral("Avsluta"));
    SaveAnswer answer();

  private:
    Windows& w_;
};

class HelpDriver {
  public:
    explicit HelpDriver(Windows& w) : w_(w) {}
    QWidget& window();
    // A control of the window by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }

  private:
    Windows& w_;
};

class AboutDriver {
  public:
    explicit AboutDriver(Windows& w) : w_(w) {}
    QWidget& window();
    // A control of the window by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }
    void toggleMakerCall();

  private:
    Windows& w_;
};

class ResultDriver {
  public:
    explicit ResultDriver(Windows& w) : w_(w) {}
    QWidget& window();
    // A control of the window by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }
    FileDialogSetup saveDialogSetup();

  private:
    Windows& w_;
};

// The form of "Ändra QSO...".
class QsoEditDriver {
  public:
    explicit QsoEditDriver(Windows& w) : w_(w) {}
    // The form open now, or null.
    QDialog* window();
    // A control of the open form by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(window(), name);
    }

  private:
    Windows& w_;
};

class UiDriver {
  public:
    explicit UiDriver(Windows& w) : w_(w) {}

    // --- the main window
    QMainWindow& mainWindow();
    // A control of the main window (the entry row's too) by its name.
    template <typename Control> Control* find(ControlName<Control> name) {
        return testing::find(mainWindow(), name);
    }
    // The log text as lines.
    EditorLines& lines();
    // The log view's mark of 0-based `line` (judged now if it must be), and
    // how many lines the view has judged so far.
    std::optional<LineMark> lineMark(int line);
    long long linesJudged();
    bool logSaved();
    void setLogSaved(bool saved);

    // --- the entry row

    // Where a control of the main window stands in its client area (below
    // the menu bar), whichever part holds it.
    QRect placeInClient(const QWidget* w);
    // Whether the worked-call test finds `call` on the selected band.
    bool isWorked(const QString& call);
    // The own call, as a new or an opened log sets it.
    void setOwnCall(const QString& call);
    // Turns real-time mode as a click on "Realtid" does.
    void toggleRealTime();

    // --- hints
    bool hintsOn();
    bool hintShownFor(const QWidget* w);

    // --- the save question before the log is given up
    bool confirmDiscard(const QString& commandTitle = QStringLiteral("Ny logg"));
    bool mayEndSession(bool mayAsk);
    // Where the profile file lies beside the program.
    QString programProfilePath();

    // --- "Backup.log"
    BackupWriter& backupWriter();

    // --- the radio
    RigLink& rigLink();

    // --- the call history and the partial-call window "Kontroll"
    HistoryLink& historyLink();
    PartialCallWindow& partialCallWindow();
    // Whether the received-locator field shows a locator offered from the
    // history, untouched.
    bool locatorOffered();

    // --- the keyers
    KeyingLink& keyingLink();

    // --- the preview "Granska loggen" and the clock's notice
    ReviewLink& reviewLink();
    ReviewWindow& reviewWindow();

    // --- the other windows
    NewLogDriver newLog() { return NewLogDriver(w_); }
    SaveQuestionDriver saveQuestion() { return SaveQuestionDriver(w_); }
    HelpDriver help() { return HelpDriver(w_); }
    AboutDriver about() { return AboutDriver(w_); }
    ResultDriver result() { return ResultDriver(w_); }
    QsoEditDriver qsoEdit() { return QsoEditDriver(w_); }

  private:
    Windows& w_;
};

} // namespace testing
} // namespace kvist
