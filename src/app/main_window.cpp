#include "app/main_window.h"

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window_controls.h"
#include "check/check_commands.h"
#include "check/hand_edit_marks.h"
#include "check/result_window.h"
#include "core/log_format.h"
#include "entry/entry_row.h"
#include "entry/qso_edit_form.h"
#include "files/backup_writer.h"
#include "files/log_files.h"
#include "files/save_question_dialog.h"
#include "header/new_log_dialog.h"
#include "history/history_link.h"
#include "history/partial_call_window.h"
#include "keying/keying_link.h"
#include "overview/adif_export.h"
#include "overview/overview_link.h"
#include "overview/overview_window.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/form_builder.h"
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/qt_text.h"
#include "platform/side_window.h"
#include "platform/style.h"
#include "platform/widgets.h"
#include "platform/window_focus.h"
#include "review/review_link.h"
#include "review/review_window.h"
#include "rig/rig_link.h"
#include "search/search_commands.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>

namespace kvist {

namespace {

// The status bar's note while "Backup.log" goes to the user's data folder.
const QString kBackupElsewhere = QStringLiteral("Backup.log i ");

// The client area below the menu: the log view on top, the entry row under
// it, across the whole width, and the status bar at the bottom.
constexpr int kClientWidth = 685;
constexpr int kLogViewHeight = 233;
// The entry row with the example line, the fields and the captions under
// them, down to where the status bar begins in the window's design.
constexpr int kEntryRowHeight = 68;
// The log view leaves this much of the width free at the right.
constexpr int kLogViewMargin = kClientWidth - 665;
// The log view shows a few lines at the least.
constexpr int kLogViewLeast = 60;

} // namespace

MainWindow::MainWindow(Dialogs& dialogs, const Clock& clock, const AppPaths& paths)
    : QMainWindow(nullptr), dialogs_(dialogs), clock_(clock), paths_(paths) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(toQ(programTitle()));
    setFont(sansFont());
    createControls();
    createMenus();
    move(262, 107);
    // The status bar below the row, as high as the platform draws it.
    resize(kClientWidth, menuBar()->sizeHint().height() + kLogViewHeight + kEntryRowHeight +
                             statusBar()->sizeHint().height());
    // Where the user left it last time, on the screens there are now.
    placeMainWindow(*this, paths_.settingsFile);
    createWindows();
    connectActions();

    // The font dialog starts at the log's font.
    fontDialogFont_ = courierFont();
    fontDialogFont_.setFixedPitch(true);
    fontDialogColor_ = palette().color(QPalette::WindowText);
}

MainWindow::~MainWindow() {
    // The keyers stop (PTT off) while the radio and the entry row they use
    // are still there.
    delete keying_;
}

void MainWindow::createControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);

    logView_ = FormBuilder::name(new LogView(client_), controls::mainWindow::logView);
    logView_->setGeometry(0, 0, kClientWidth - kLogViewMargin, kLogViewHeight);
    logView_->setFont(courierFont());
    logView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logView_->setTabChangesFocus(true);
    logView_->setPlainText(toQ(kStartOfLog));
    logView_->setToolTip(QStringLiteral(
        "Loggen kan editeras. Klicka, markera och ändra. Använd gärna \"Sök\" eller \"Ersätt\""));
    log_ = new LogDocument(logView_, this);

    entryRow_ = new EntryRow(dialogs_, clock_, *log_, client_);
    entryRow_->setGeometry(0, kLogViewHeight, kClientWidth, kEntryRowHeight);
    client_->setMinimumHeight(kLogViewLeast + kEntryRowHeight);
    entryRow_->continueTabOrderWith(logView_);
    backup_ = new BackupWriter(*log_, dialogs_, *this, paths_.dataFolder);

    // The fourth panel shows the radio's frequency; it is there only while a
    // radio is chosen. The file's panel and the radio's give way to the
    // keyer's panel and speed, so that the window keeps its width.
    statusPanels_ = FormBuilder::name(
        new PanelStatusBar({75, 303, 50, 170}, {{1, Qt::ElideLeft}, {3, Qt::ElideRight}}, this),
        controls::mainWindow::statusBar);
    setStatusBar(statusPanels_);
    statusPanels_->addWidget(new SpokenNotice(statusPanels_));
    keepOwnFont(statusPanels_);
    keepOwnTextColor(statusPanels_);
    rig_ = new RigLink(dialogs_, paths_.settingsFile, RigControl::Timing{}, this);
    rig_->attachPanel(statusPanels_->panel(3));
    statusPanels_->panel(3)->installEventFilter(this);
    history_ = new HistoryLink(dialogs_, paths_.settingsFile, *entryRow_, this, this);
    // The keyer's panel and speed stand at the status bar's right while a
    // keyer is chosen.
    keying_ = new KeyingLink(dialogs_, paths_.settingsFile, *entryRow_, &rig_->control(), this);
    keying_->attachStatusBar(statusPanels_);

    files_ = new LogFiles(*log_, *entryRow_, *statusPanels_, dialogs_, *this);
    search_ = new SearchCommands(*log_, dialogs_, *this);
    adifExport_ = new AdifExport(*log_, *entryRow_, dialogs_, *this);
    overview_ = new OverviewLink(*log_, *entryRow_, dialogs_, paths_.settingsFile, this);
    review_ = new ReviewLink(*log_, *entryRow_, *history_, paths_.settingsFile, this);
    // The windows beside this one keep clear of each other.
    overview_->setNeighbours({&history_->window(), &review_->window()});
    history_->setNeighbours({&overview_->window(), &review_->window()});
    review_->setNeighbours({&history_->window(), &overview_->window()});

    // Every control with a hint answers to the window's hint setting.
    for (QWidget* w : client_->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty())
            w->installEventFilter(this);
}

void MainWindow::createMenus() {
    using namespace controls::mainWindow;
    auto item = [this](QMenu* menu, ControlName<QAction> name, const QString& caption,
                       const QKeySequence& keys = {}) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name.name());
        a->setShortcut(keys);
        menu->addAction(a);
        return a;
    };
    // The usual keys, where none of the entry row's (F1-F12, Ctrl+Space,
    // Page Up/Down, the arrows, + and -) is taken.
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    fileMenu_ = bar->addMenu(QStringLiteral("Arkiv"));
    fileMenu_->setObjectName(fileMenu.name());
    newLogAction_ = item(fileMenu_, newLogAction, QStringLiteral("Ny Logg"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction_ =
        item(fileMenu_, openAction, QStringLiteral("Öppna..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction_ =
        item(fileMenu_, saveAction, QStringLiteral("&Spara"), QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = item(fileMenu_, saveAsAction, QStringLiteral("Spara som..."));
    exportAdifAction_ = item(fileMenu_, exportAdifAction, QStringLiteral("Exportera ADIF..."));
    fileMenu_->addSeparator();
    exitAction_ =
        item(fileMenu_, exitAction, QStringLiteral("Avsluta"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    searchMenu_ = bar->addMenu(QStringLiteral("&Sök"));
    searchMenu_->setObjectName(searchMenu.name());
    findAction_ =
        item(searchMenu_, findAction, QStringLiteral("Sök..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    replaceAction_ = item(searchMenu_, replaceAction, QStringLiteral("Ersätt..."),
                          QKeySequence(Qt::CTRL | Qt::Key_H));

    toolsMenu_ = bar->addMenu(QStringLiteral("Verktyg"));
    toolsMenu_->setObjectName(toolsMenu.name());
    checkLogAction_ = item(toolsMenu_, checkLogAction, QStringLiteral("Kolla Loggen"));
    resultAction_ = item(toolsMenu_, resultAction, QStringLiteral("Resultat"));
    overviewAction_ = item(toolsMenu_, overviewAction, QStringLiteral("Översikt"));
    overviewAction_->setCheckable(true);
    reviewAction_ = item(toolsMenu_, reviewAction, QStringLiteral("Granska loggen..."));
    // No field of the entry row and not the log view uses the key.
    reviewAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    settingsMenu_ = bar->addMenu(QStringLiteral("Inställningar"));
    settingsMenu_->setObjectName(settingsMenu.name());
    fontAction_ = item(settingsMenu_, fontAction, QStringLiteral("Teckensnitt..."));
    settingsMenu_->addSeparator();
    hintsOffAction_ = item(settingsMenu_, hintsOffAction, QStringLiteral("Stäng Popup hjälpen"));
    realTimeAction_ = item(settingsMenu_, realTimeAction, QStringLiteral("Realtid"));
    realTimeAction_->setCheckable(true);
    realTimeAction_->setChecked(false);
    rigAction_ = item(settingsMenu_, rigAction, QStringLiteral("Rigg..."));
    historyAction_ = item(settingsMenu_, historyAction, QStringLiteral("Anropshistorik..."));
    partialWindowAction_ = item(settingsMenu_, partialWindowAction, QStringLiteral("Kontroll"));
    partialWindowAction_->setCheckable(true);
    keyingAction_ = item(settingsMenu_, keyingAction, QStringLiteral("Nyckling..."));

    helpMenu_ = bar->addMenu(QStringLiteral("Hjälp"));
    helpMenu_->setObjectName(helpMenu.name());
    helpAction_ = item(helpMenu_, helpAction, QStringLiteral("Hjälp"));
    helpMenu_->addSeparator();
    aboutAction_ = item(helpMenu_, aboutAction, QStringLiteral("Om..."));

    keepOwnFont(bar);
    keepOwnTextColor(bar);
}

void MainWindow::createWindows() {
    newLog_ = std::make_unique<NewLogDialog>(dialogs_, paths_, *files_);
    saveQuestion_ = std::make_unique<SaveQuestionDialog>();
    help_ = std::make_unique<HelpWindow>(dialogs_);
    about_ = std::make_unique<AboutWindow>();
    result_ = std::make_unique<ResultWindow>(dialogs_);
    // Closing the main window ends the program, whatever else is open.
    for (QWidget* w : std::initializer_list<QWidget*>{newLog_.get(), saveQuestion_.get(),
                                                      help_.get(), about_.get(), result_.get()})
        w->setAttribute(Qt::WA_QuitOnClose, false);
    // The help and the result are read and left with Esc, back to the row.
    closeWithEscape(help_.get(), this);
    closeWithEscape(result_.get(), this);
    check_ = new CheckCommands(*log_, *entryRow_, *statusPanels_, *result_, dialogs_, *this);
    new HandEditMarks(*log_, *entryRow_, this);
    editQso_ = new QsoEditCommand(*log_, dialogs_, clock_, *this);
}

void MainWindow::onTriggered(QAction* action, std::function<void()> handler) {
    connectGuarded(action, &QAction::triggered, dialogs_, this, std::move(handler));
}

void MainWindow::connectActions() {
    onTriggered(newLogAction_, [this] { showNewLogDialog(); });
    onTriggered(openAction_, [this] { files_->open(); });
    onTriggered(saveAction_, [this] { files_->save(); });
    onTriggered(saveAsAction_, [this] { files_->saveAs(); });
    onTriggered(exportAdifAction_, [this] { adifExport_->exportLog(); });
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);
    onTriggered(findAction_, [this] { search_->showFind(); });
    onTriggered(replaceAction_, [this] { search_->showReplace(); });
    onTriggered(checkLogAction_, [this] { check_->checkLog(); });
    onTriggered(resultAction_, [this] { check_->showResult(); });
    connect(overviewAction_, &QAction::triggered, overview_, &OverviewLink::setOpen);
    onTriggered(reviewAction_, [this] { review_->open(); });
    onTriggered(fontAction_, [this] { chooseFont(); });
    onTriggered(hintsOffAction_, [this] { turnOffHints(); });
    onTriggered(realTimeAction_, [this] { entryRow_->toggleRealTime(); });
    // The settings' dialogs belong over the window the user is in, and give
    // the keyboard back to it.
    onTriggered(rigAction_, [this] { rig_->showDialog(askingWindow(this)); });
    onTriggered(historyAction_, [this] { history_->showDialog(askingWindow(this)); });
    connect(partialWindowAction_, &QAction::triggered, history_, &HistoryLink::setWindowOpen);
    onTriggered(keyingAction_, [this] { keying_->showDialog(askingWindow(this)); });
    onTriggered(helpAction_, [this] { showHelp(); });
    onTriggered(aboutAction_, [this] { showAbout(); });

    // The menu turns a checkable item's mark by itself; the mark then shows
    // the entry row's own record of the mode.
    connect(entryRow_, &EntryRow::realTimeChanged, realTimeAction_, &QAction::setChecked);
    // The title bar names the station whose log this is, new or opened.
    connect(entryRow_, &EntryRow::ownCallChanged, this, [this](const QString& call) {
        setWindowTitle(toQ(programTitle()) + QLatin1Char(' ') + call);
    });
    connect(entryRow_, &EntryRow::logLinesCounted, this, [this](int count) {
        statusPanels_->showLineCount(count);
        if (count > 30)
            turnOffHints();
    });
    // A QSO goes into "Backup.log" before the log view takes it, so that the
    // drawing and the view's own bookkeeping come after the disk has it;
    // every Enter in the row's last field then brings the copy up to the log
    // (written whole when that first write did not go as foreseen).
    connect(entryRow_, &EntryRow::aboutToLog, backup_, &BackupWriter::writeAhead);
    connectGuarded(entryRow_, &EntryRow::rowEntered, dialogs_, this,
                   [this] { backup_->writeNow(); });
    // While "Backup.log" cannot go where the log is, the status bar says
    // where it goes instead.
    connect(backup_, &BackupWriter::writtenElsewhere, this, [this](const QString& folder) {
        // The home folder as "~", so that the panel has room for the rest.
        const QString home = QDir::homePath() + QLatin1Char('/');
        const QString shown =
            folder.startsWith(home) ? QStringLiteral("~/") + folder.mid(home.size()) : folder;
        statusPanels_->setPanelText(1, kBackupElsewhere + QDir::toNativeSeparators(shown));
    });
    connect(backup_, &BackupWriter::writtenHome, this, [this] {
        if (statusPanels_->panelText(1).startsWith(kBackupElsewhere))
            statusPanels_->setPanelText(1, QString());
    });
    // Why Enter logged nothing, until a QSO is logged; what is wrong with
    // the field of the log the caret stands on, while it stands there.
    connect(entryRow_, &EntryRow::refusalShown, this,
            [this, shown = QString()](const QString& note) mutable { showNote(note, shown); });
    connect(log_, &LogDocument::caretMarkChanged, this,
            [this, shown = QString()](const QString& note) mutable { showNote(note, shown); });
    connect(newLog_.get(), &NewLogDialog::logStarted, this, &MainWindow::startLog);
    connect(newLog_.get(), &NewLogDialog::statusNote, this,
            [this](const QString& text) { statusPanels_->setPanelText(1, text); });
    // The band list follows the radio; the remembered radio is connected
    // once everything listens.
    connect(rig_, &RigLink::bandWanted, entryRow_, &EntryRow::setBand);
    rig_->start();
    // The overview window as it was at the last end of the program.
    connect(overview_, &OverviewLink::openChanged, overviewAction_, &QAction::setChecked);
    overview_->start();
    // The call history: its status texts and its window; the remembered
    // files are read off this thread.
    connect(history_, &HistoryLink::windowOpenChanged, partialWindowAction_, &QAction::setChecked);
    connect(history_, &HistoryLink::statusText, this,
            [this](const QString& text) { statusPanels_->setPanelText(1, text); });
    history_->start();
    keying_->start();
    // The preview as it was at the last end of the program, and the clock's
    // notice in real-time mode.
    connect(review_, &ReviewLink::clockNotice, this, &MainWindow::showClockNotice);
    review_->start();
}

// ----- notes

void MainWindow::showNote(const QString& note, QString& shown) {
    if (note.isEmpty())
        statusPanels_->takeBack(1, shown);
    else
        statusPanels_->setPanelText(1, note);
    shown = note;
}

// ----- the new log

void MainWindow::showNewLogDialog() {
    // The dialog is up before the profiles are read, so a file that cannot
    // be read still leaves the user with the dialog to type into.
    newLog_->show();
    newLog_->raise();
    newLog_->activateWindow();
    newLog_->profiles().load();
}

void MainWindow::startLog(const QString& call) {
    activateWindow();
    entryRow_->focusWorkedCall();
    // Also when OK only closed the dialog (no call typed): then the title
    // gets its blank and nothing after it.
    setWindowTitle(toQ(programTitle()) + QLatin1Char(' ') + call);
    entryRow_->restartSentNumber();
}

// ----- font, hints, help and about

void MainWindow::chooseFont() {
    FontDialogSetup setup;
    setup.initial = fontDialogFont_;
    setup.initialColor = fontDialogColor_;
    setup.fixedPitchOnly = true;
    setup.minPointSize = 8;
    setup.maxPointSize = 12;
    setup.effects = true;
    const std::optional<FontChoice> choice = dialogs_.chooseFont(askingWindow(this), setup);
    if (!choice)
        return;
    fontDialogFont_ = choice->font;
    fontDialogColor_ = choice->color;

    // The window's font and colour reach the captions and the mode; the log
    // view and the example line take them too.
    setFont(choice->font);
    setPaletteColor(this, QPalette::WindowText, choice->color);
    logView_->setFont(choice->font);
    setPaletteColor(logView_, QPalette::Text, choice->color);
    // Measured on the window's own font, the one the example line shows.
    entryRow_->applyFont(choice->font, choice->color, QFontMetrics(font()));
}

void MainWindow::showClockNotice(const QString& shortText, const QString& text) {
    QLabel* panel = statusPanels_->panel(2);
    // The panel's text is the clock's only while it warns (it has a hint
    // then); another text there stays.
    if (shortText.isEmpty() && panel->toolTip().isEmpty())
        return;
    panel->setText(shortText);
    panel->setToolTip(shortText.isEmpty() ? QString() : text);
    setPaletteColor(panel, QPalette::WindowText,
                    shortText.isEmpty() ? palette().color(QPalette::WindowText) : kRed);
    // Said whole where the status bar's notes go, for as long as no other
    // note has taken its place.
    const bool noteIsClock = !clockNote_.isEmpty() && statusPanels_->panelText(1) == clockNote_;
    const QString note = shortText.isEmpty() ? QString() : text;
    if (note != clockNote_ && (noteIsClock || clockNote_.isEmpty()))
        statusPanels_->setPanelText(1, note);
    // A screen reader says it when it begins, as it says the other news.
    if (!note.isEmpty() && clockNote_.isEmpty())
        announce(this, note);
    clockNote_ = note;
}

bool MainWindow::hintShownFor(const QWidget* w) const {
    return hintsOn_ || showsHintAlways(w);
}

void MainWindow::showHelp() {
    help_->raise();
    help_->show();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    // Not brought to the front: an about window behind others stays there.
    about_->show();
    hintsOn_ = true;
}

// ----- events

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && !hintShownFor(w))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Characters that reach the window itself, not a field.
    if (e->text().size() == 1) {
        entryRow_->strayCharacter(e->text().at(0));
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    bool canClose = false;
    guarded(dialogs_, this, [&] { canClose = files_->mayClose(); });
    if (!canClose) {
        e->ignore();
        return;
    }
    // What stands open now opens again at the next start, where it stands;
    // the windows closing on the way out change nothing of it.
    rememberMainWindow(*this, paths_.settingsFile);
    overview_->programEnding();
    history_->programEnding();
    review_->programEnding();
    e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The log view takes the window's width and height; the entry row keeps
    // its height and stays under it, above the status bar.
    const int w = client_->width();
    const int logHeight = std::max(kLogViewLeast, client_->height() - kEntryRowHeight);
    logView_->resize(std::max(0, w - kLogViewMargin), logHeight);
    entryRow_->setGeometry(0, logHeight, w, kEntryRowHeight);
}

} // namespace kvist
