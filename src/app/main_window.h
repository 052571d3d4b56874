// The main window: the log view, the example line, the entry row, the status
// bar and the menu. Its handlers are grouped by what they serve; each group's
// definitions live beside the core code they call (entry/, header/, files/,
// check/, search/ and app/).
#pragma once

#include "core/log_format.h"
#include "platform/app_paths.h"
#include "platform/widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace kvist {

class Clock;
class Dialogs;
class EditorLines;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class FindReplaceDialog;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Dialogs& dialogs, const Clock& clock, const AppPaths& paths,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The other windows, created after this one.
    void setForms(TForm2* f2, TForm3* f3, TForm4* f4, TForm5* f5, TForm6* f6);

    // --- state kept for the whole run
    bool LogSaved = true;
    QString CallBookPath;

    // --- controls
    QPlainTextEdit* Memo1 = nullptr;
    FieldEdit* Xradn = nullptr;
    QComboBox* BandEdit = nullptr;
    QLabel* MyMod = nullptr;
    QComboBox* DateEdit = nullptr;
    FieldEdit* TimeEdit = nullptr;
    QLabel* Mycallsign = nullptr;
    FieldEdit* MyRST = nullptr;
    FieldEdit* MyNrEdit = nullptr;
    FieldEdit* EFGEdit = nullptr;
    FieldEdit* CallEdit = nullptr;
    FieldEdit* RST = nullptr;
    FieldEdit* RecNrEdit = nullptr;
    FieldEdit* RFGEdit = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    PanelStatusBar* StatusBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // --- menu
    QMenu* mnFile = nullptr;
    QMenu* Search1 = nullptr;
    QMenu* Tools1 = nullptr;
    QMenu* Instllningar1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* mnOpen = nullptr;
    QAction* mnSave = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* mnExit = nullptr;
    QAction* Find1 = nullptr;
    QAction* mnReplace1 = nullptr;
    QAction* Check1 = nullptr;
    QAction* Resultat1 = nullptr;
    QAction* Fonter1 = nullptr;
    QAction* StngPopuphjlpen1 = nullptr;
    QAction* Realtid1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* Om1 = nullptr;

    // The log text as lines.
    EditorLines& lines() { return *lines_; }
    Dialogs& dialogs() { return dialogs_; }
    const Clock& clock() const { return clock_; }
    const AppPaths& paths() const { return paths_; }

    // The window's pop-up hints (ShowHint). TimeEdit and MyRST keep theirs.
    bool showHint() const { return showHint_; }
    void setShowHint(bool on) { showHint_ = on; }
    // Whether `w` shows its hint now.
    bool hintShownFor(const QWidget* w) const;

    // --- start-up and the window itself
    void FormCreate();
    void StngPopuphjlpen1Click();

    // --- entry row keys (entry/)
    // Key-down handlers: true when the key is consumed.
    bool TimeEditKeyDown(int key, Qt::KeyboardModifiers mods);
    bool MyNrEditKeyDown(int key, Qt::KeyboardModifiers mods);
    bool CallEditKeyDown(int key, Qt::KeyboardModifiers mods);
    bool RecNrEditKeyDown(int key, Qt::KeyboardModifiers mods);
    bool RFGEditKeyDown(int key, Qt::KeyboardModifiers mods);
    // Character handlers: may change the character, or set it to 0 to drop it.
    void CallEditKeyPress(QChar& key);
    void TimeEditKeyPress(QChar& key);
    void MyNrEditKeyPress(QChar& key);
    void RecNrEditKeyPress(QChar& key);
    void RFGEditKeyPress(QChar& key);
    void TimeStepUp();
    void TimeStepDown();
    void NextBand();
    void PreviousBand();

    // --- real-time mode and duplicates (entry/)
    void Realtid1Click();
    void Timer1Timer();
    void CallEditKeyUp(int key);
    bool IsWorked(const QString& call);

    // --- log header (header/)
    void New1Click();

    // --- log files (files/)
    void mnOpenClick();
    void SaveAs1Click(); // "&Spara"
    void mnSaveClick();  // "Spara som..."
    void mnExitClick();
    bool FormCloseQuery();
    // Before a command throws the log text away: false when the user chose
    // to keep it (the command then stops).
    bool ConfirmDiscardLog();

    // --- check and score (check/)
    void Check1Click();
    void Resultat1Click();

    // --- find and replace (search/)
    void Find1Click();
    void mnReplace1Click();
    void FindDialog1Find();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace(bool all);

    // --- font, help and about (app/)
    void Fonter1Click();
    void Help2Click();
    void Om1Click();

    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void createControls();
    void createMenus();
    // Runs a handler through the default error handler.
    bool run(const std::function<void()>& handler);
    // Connects a menu item to its handler through the error handler.
    void bind(QAction* action, void (TForm1::*handler)());
    // Keys of the entry row (entry/): true when the event is used up.
    bool entryKeyEvent(QObject* watched, QKeyEvent* event);

    // Each group binds its own menu items and sets up what it needs.
    void wireEntry();
    // Set-up of the entry keys, real-time mode and duplicate marking.
    void entryWired();
    void wireHeader();
    void wireFiles();
    void wireCheck();
    void wireSearch();
    void wireFont();
    void wireHelp();

    Dialogs& dialogs_;
    const Clock& clock_;
    AppPaths paths_;
    std::unique_ptr<EditorLines> lines_;
    bool showHint_ = true;
    QWidget* client_ = nullptr;

    // --- state of the entry group (entry/)
    // Real-time mode as the last click on "Realtid" left it; the menu item's
    // check mark shows it.
    bool realTime_ = false;

    // --- state of the header group (header/)

    // --- state of the files group (files/)
    // The save after the question: false when its dialog was cancelled.
    bool SaveAfterQuestion(Text checkedCall);
    // Set when the session's end was agreed to, so that the close following
    // it does not ask again; any change of the log text clears it.
    bool sessionCloseAgreed_ = false;

public:
    // The desktop session is ending: the close question, asked only when the
    // session manager lets the program talk to the user. False stops the end.
    bool SessionEndQuery(bool mayAsk);

private:

    // --- state of the check group (check/)

    // --- state of the search group (search/)
    FindReplaceDialog* FindDialog1 = nullptr;
    FindReplaceDialog* ReplaceDialog1 = nullptr;

    // --- state of the font, help and about group (app/)
    // Remembered between uses of the font dialog.
    QFont fontDialogFont_;
    QColor fontDialogColor_;
};

} // namespace kvist
