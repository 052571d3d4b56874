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
#include "platform/text_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace kvist {

namespace {
const QString kGroup = QStringLiteral("overview");
const QString kOpenKey = QStringLiteral("windowOpen");
const QString kGeometryKey = QStringLiteral("windowGeometry");
} // namespace

OverviewLink::OverviewLink(LogDocument& log, EntryRow& entry, Dialogs& dialogs,
                           QString settingsFile, QObject* parent)
    : QObject(parent), log_(log), entry_(entry), dialogs_(dialogs),
      settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("overviewLink"));
    window_ = new OverviewWindow;
    window_->setAttribute(Qt::WA_QuitOnClose, false);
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
        remember(false); // the window hides once its close event is over
        emit openChanged(false);
    });
    connect(window_, &OverviewWindow::saveImageRequested, this,
            [this] { guarded(dialogs_, window_, [this] { saveImage(); }); });
}

OverviewLink::~OverviewLink() {
    remember(isOpen());
    delete window_;
}

void OverviewLink::start() {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    const QByteArray geometry = s.value(kGeometryKey).toByteArray();
    const bool open = s.value(kOpenKey, false).toBool();
    s.endGroup();
    if (!geometry.isEmpty())
        placed_ = window_->restoreGeometry(geometry);
    if (open)
        setOpen(true);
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
        if (!placed_)
            placeBesideMainWindow();
        window_->show();
        window_->raise();
    } else {
        window_->hide();
    }
    remember(open);
    emit openChanged(open);
}

void OverviewLink::placeBesideMainWindow() {
    placed_ = true;
    auto* main = qobject_cast<QWidget*>(parent());
    if (!main)
        return;
    // To the right of the main window when the screen has room, else below.
    const QRect frame = main->frameGeometry();
    const QScreen* screen = main->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at = frame.topRight() + QPoint(8, 0);
    if (room.isValid() && at.x() + window_->width() > room.right())
        at = QPoint(std::max(room.left(), frame.left()), frame.bottom() + 8);
    window_->move(at);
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

void OverviewLink::remember(bool open) const {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(kOpenKey, open);
    s.setValue(kGeometryKey, window_->saveGeometry());
    s.endGroup();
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
    const std::optional<QString> chosen = dialogs_.saveFile(window_, setup);
    if (!chosen)
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    window_->picture().save(&buffer, "PNG");
    writeFileBytes(*chosen, png);
}

} // namespace kvist
