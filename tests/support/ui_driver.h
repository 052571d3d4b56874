// What the window tests reach in the program's windows, named by what each
// thing is. Tests go through this driver only, so the windows keep their
// controls and state to themselves.
#pragma once

#include "core/text.h"
#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace kvist {

struct CallBook;
class EditorLines;
class FieldEdit;
class FindReplaceDialog;
class HistoryLink;
class KeyingLink;
class PartialCallWindow;
class PanelStatusBar;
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
    FieldEdit* callField();
    QComboBox* contestList();
    QComboBox* categoryList();
    QComboBox* overlayList();
    FieldEdit* locatorField();
    FieldEdit* nameField();
    FieldEdit* addressLine1();
    FieldEdit* addressLine2();
    FieldEdit* addressLine3();
    FieldEdit* addressLine4();
    QComboBox* clubBox();
    FieldEdit* operatorsField();
    FieldEdit* claimedScoreField();
    QPlainTextEdit* soapboxEdit();
    QPushButton* okButton();
    QPushButton* cancelButton();
    QPushButton* clearButton();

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
    QLabel* questionLabel();
    QPushButton* yesButton();
    QPushButton* noButton();
    QPushButton* cancelButton();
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
    QPlainTextEdit* helpView();
    QMenu* contextMenu();
    QAction* printAction();
    QAction* closeAction();

  private:
    Windows& w_;
};

class AboutDriver {
  public:
    explicit AboutDriver(Windows& w) : w_(w) {}
    QWidget& window();
    QLabel* programNameLabel();
    QLabel* versionLabel();
    QLabel* makerCallLabel();
    QLabel* dateLabel();
    QLabel* writtenByLabel();
    QLabel* makerNameLabel();
    void toggleMakerCall();

  private:
    Windows& w_;
};

class ResultDriver {
  public:
    explicit ResultDriver(Windows& w) : w_(w) {}
    QWidget& window();
    QPlainTextEdit* reportView();
    QMenu* contextMenu();
    QAction* saveAsTextAction();
    FileDialogSetup saveDialogSetup();

  private:
    Windows& w_;
};

class UiDriver {
  public:
    explicit UiDriver(Windows& w) : w_(w) {}

    // --- the main window
    QMainWindow& mainWindow();
    QPlainTextEdit* logView();
    // The log text as lines.
    EditorLines& lines();
    bool logSaved();
    void setLogSaved(bool saved);
    PanelStatusBar* statusBar();

    // --- the entry row
    FieldEdit* exampleLine();
    QComboBox* bandList();
    QLabel* modeLabel();
    QComboBox* dateList();
    FieldEdit* timeField();
    QLabel* ownCallLabel();
    FieldEdit* sentReportField();
    FieldEdit* sentNumberField();
    FieldEdit* ownLocatorField();
    FieldEdit* workedCallField();
    FieldEdit* receivedReportField();
    FieldEdit* receivedNumberField();
    FieldEdit* receivedLocatorField();
    QLabel* bandCaption();
    QLabel* dateCaption();
    QLabel* timeCaption();
    QLabel* sentReportCaption();
    QLabel* sentNumberCaption();
    QLabel* ownLocatorCaption();
    QLabel* workedCallCaption();
    QLabel* receivedReportCaption();
    QLabel* receivedNumberCaption();
    QLabel* receivedLocatorCaption();
    QTimer* clockTimer();
    // Where a control of the main window stands in its client area (below
    // the menu bar), whichever part holds it.
    QRect placeInClient(const QWidget* w);
    // Whether the worked-call test finds `call` on the selected band.
    bool isWorked(const QString& call);
    // Turns real-time mode as a click on "Realtid" does.
    void toggleRealTime();

    // --- menus and commands
    QMenu* fileMenu();
    QMenu* searchMenu();
    QMenu* toolsMenu();
    QMenu* settingsMenu();
    QMenu* helpMenu();
    QAction* newLogAction();
    QAction* openAction();
    QAction* saveAction();
    QAction* saveAsAction();
    QAction* exitAction();
    QAction* findAction();
    QAction* replaceAction();
    QAction* checkLogAction();
    QAction* resultAction();
    QAction* fontAction();
    QAction* hintsOffAction();
    QAction* realTimeAction();
    QAction* helpAction();
    QAction* aboutAction();
    FindReplaceDialog* findDialog();
    FindReplaceDialog* replaceDialog();

    // --- hints
    bool hintsOn();
    bool hintShownFor(const QWidget* w);

    // --- the save question before the log is given up
    bool confirmDiscard(const QString& commandTitle = QStringLiteral("Ny logg"));
    bool mayEndSession(bool mayAsk);
    // Where the profile file lies beside the program.
    QString programProfilePath();

    // --- the radio
    RigLink& rigLink();

    // --- the call history and the partial-call window "Kontroll"
    HistoryLink& historyLink();
    QAction* rigAction();
    QAction* historyAction();
    QAction* partialWindowAction();
    PartialCallWindow& partialCallWindow();
    // Whether the received-locator field shows a locator offered from the
    // history, untouched.
    bool locatorOffered();

    // --- the keyers
    KeyingLink& keyingLink();
    QAction* keyingAction();

    // --- the other windows
    NewLogDriver newLog() { return NewLogDriver(w_); }
    SaveQuestionDriver saveQuestion() { return SaveQuestionDriver(w_); }
    HelpDriver help() { return HelpDriver(w_); }
    AboutDriver about() { return AboutDriver(w_); }
    ResultDriver result() { return ResultDriver(w_); }

  private:
    Windows& w_;
};

} // namespace testing
} // namespace kvist
