#include "overview/overview_link.h"

#include "entry/call_index.h"
#include "entry/entry_row.h"
#include "files/file_names.h"
#include "overview/overview_window.h"
#include "platform/dialogs.h"
#include "platform/editor_lines.h"
#include "platform/error_guard.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/side_window.h"
#include "platform/text_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace kvist {

OverviewLink::OverviewLink(LogDocument& log, EntryRow& entry, Dialogs& dialogs,
                           QString settingsFile, QObject* parent)
    : QObject(parent), log_(log), entry_(entry), dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("overviewLink"));
    window_ = new OverviewWindow;
    side_ = new SideWindow(window_, qobject_cast<QWidget*>(parent), settingsFile_,
                           QStringLiteral("overview"), this);
    side_->setReadableSize([this] { return window_->readableSize(); });
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &OverviewLink::updateNow);
    connect(&log_, &LogDocument::changedAt, this, [this](int position, int, int) {
        firstChangedLine_ = std::min(firstChangedLine_, log_.blockAt(position));
        schedule(true);
    });
    connect(&entry_, &EntryRow::typedChanged, this, [this] { schedule(false); });
    connect(window_, &OverviewWindow::closedByUser, this, [this] {
        side_->closedByUser(); // the window hides once its close event is over
        emit openChanged(false);
    });
    // The window's dialog and messages give the keyboard back to the main
    // window, where the operator types, not to the window beside it.
    connect(window_, &OverviewWindow::saveImageRequested, this,
            [this] { guarded(dialogs_, keyboardHome(), [this] { saveImage(); }); });
}

OverviewLink::~OverviewLink() {
    side_->programEnding();
    delete window_;
}

void OverviewLink::start() {
    // Shown once the main window is, so that it is placed beside it as it
    // stands on the screen.
    if (side_->restore())
        side_->whenMainWindowShown([this] { setOpen(true); });
}

void OverviewLink::setNeighbours(const QList<QWidget*>& windows) {
    side_->setNeighbours(windows);
}

QWidget* OverviewLink::keyboardHome() const {
    auto* main = qobject_cast<QWidget*>(parent());
    return main ? main : static_cast<QWidget*>(window_);
}

void OverviewLink::programEnding() {
    side_->programEnding();
}

bool OverviewLink::isOpen() const {
    return window_->isVisible();
}

void OverviewLink::setOpen(bool open) {
    if (open == isOpen())
        return;
    if (open) {
        logChanged_ = true;
        updateNow();
        side_->open();
    } else {
        side_->close();
    }
    emit openChanged(open);
}

void OverviewLink::schedule(bool logChanged) {
    logChanged_ = logChanged_ || logChanged;
    if (isOpen() && !timer_->isActive())
        timer_->start();
}

void OverviewLink::updateNow() {
    timer_->stop();
    if (logChanged_) {
        EditorLines& lines = log_.lines();
        // The lines before the first one changed are as they were, and so is
        // what the builder took from them. When the lines read from there on
        // held no QSO line (a QSO goes in before the end line a save left),
        // or the change began in the last QSO line but left it as it was (a
        // line added after it), reading on gives the overview of the log.
        int from = firstChangedLine_;
        const int last = builder_.lastQsoLine();
        if (from == last && lines.line(last) == builder_.lastQsoText())
            from = last + 1;
        if (from <= last) {
            builder_ = OverviewBuilder();
            from = 0;
        }
        // Read from the entry row's index of the log, which holds its lines
        // as they are now: no copy of the text, no trip to the editor for
        // each line.
        const LogCallIndex& index = entry_.callIndex();
        builder_.addLines(
            static_cast<int>(index.lineCount()),
            [&index](int i) -> TextView { return index.line(static_cast<std::size_t>(i)); }, from);
        firstChangedLine_ = INT_MAX;
        window_->showOverview(builder_.overview());
        logChanged_ = false;
    }
    const EntryRow::Typed t = entry_.typed();
    window_->showProspect(prospectOf(builder_.overview(), fromQ(t.call), fromQ(t.locator),
                                     fromQ(t.band), fromQ(t.ownLocator)),
                          t.call);
}

void OverviewLink::saveImage() {
    FileDialogSetup setup;
    setup.title = QStringLiteral("Spara bild");
    setup.filter = QStringLiteral("*.png|*.png");
    setup.defaultSuffix = QStringLiteral("png");
    // Named after the log, as "Spara" names it.
    Text call = fromQ(entry_.ownCall());
    setup.fileName = QStringLiteral("Oversikt.png");
    if (callSignFitsFileName(call))
        setup.fileName =
            QFileInfo(toQ(logFileName(call, fromQ(entry_.dateText()), fromQ(entry_.mode()))))
                .completeBaseName() +
            QStringLiteral(".png");
    setup.overwritePrompt = true;
    const std::optional<QString> chosen = dialogs_.saveFile(keyboardHome(), setup);
    if (!chosen)
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    window_->picture().save(&buffer, "PNG");
    writeFileBytes(*chosen, png);
}

} // namespace kvist
