#include "overview/overview_link.h"

#include "entry/entry_row.h"
#include "overview/overview_window.h"
#include "platform/dialogs.h"
#include "platform/error_guard.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextDocument>
#include <QTimer>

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
    connect(log_.view()->document(), &QTextDocument::contentsChanged, this,
            [this] { schedule(true); });
    connect(&entry_, &EntryRow::typedChanged, this, [this] { schedule(false); });
    connect(window_, &OverviewWindow::closedByUser, this, [this] {
        remember();
        emit openChanged(false);
    });
    connect(window_, &OverviewWindow::saveImageRequested, this,
            [this] { guarded(dialogs_, window_, [this] { saveImage(); }); });
}

OverviewLink::~OverviewLink() {
    remember();
    delete window_;
}

void OverviewLink::start() {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    const QByteArray geometry = s.value(kGeometryKey).toByteArray();
    const bool open = s.value(kOpenKey, false).toBool();
    s.endGroup();
    if (!geometry.isEmpty())
        window_->restoreGeometry(geometry);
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
        window_->show();
        window_->raise();
    } else {
        window_->hide();
    }
    remember();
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
        // One copy of the text, read as lines without going back to the
        // editor for each of them.
        const VectorLines lines = VectorLines::fromText(log_.lines().text());
        overview_ = BuildOverview(lines);
        window_->showOverview(overview_);
        logChanged_ = false;
    }
    const EntryRow::Typed t = entry_.typed();
    window_->showProspect(
        ProspectOf(overview_, fromQ(t.call), fromQ(t.locator), fromQ(t.band), fromQ(t.ownLocator)),
        t.call);
}

void OverviewLink::remember() const {
    QSettings s(settingsFile_, QSettings::IniFormat);
    s.beginGroup(kGroup);
    s.setValue(kOpenKey, window_->isVisible());
    s.setValue(kGeometryKey, window_->saveGeometry());
    s.endGroup();
}

void OverviewLink::saveImage() {
    FileDialogSetup setup;
    setup.title = QStringLiteral("Spara bild");
    setup.filter = QStringLiteral("*.png|*.png");
    setup.defaultSuffix = QStringLiteral("png");
    setup.fileName = QStringLiteral("Oversikt.png");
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
