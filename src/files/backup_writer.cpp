#include "files/backup_writer.h"

#include "core/errors.h"
#include "core/log_file.h"
#include "files/backup_tail.h"
#include "platform/dialogs.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <unistd.h>

namespace kvist {

namespace {

const QString kName = QStringLiteral("Backup.log");

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Whether `folder` looks as if it could take the copy now: worth the
// writing while the copy goes elsewhere.
bool looksWritable(const QString& folder, const QString& copy) {
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0 &&
           !QFileInfo(copy).isDir();
}

} // namespace

BackupWriter::BackupWriter(LogDocument& log, Dialogs& dialogs, QWidget& window, QString spareFolder)
    : QObject(&window), log_(log), dialogs_(dialogs), window_(window),
      spareFolder_(std::move(spareFolder)) {
    setObjectName(QStringLiteral("backupWriter"));
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &BackupWriter::writeWhenQuiet);
    connect(&log_, &LogDocument::changedAt, this,
            [this](int position, int, int) { changed(position); });
}

void BackupWriter::changed(int position) {
    changedFrom_ = std::min(changedFrom_, position);
    if (!waiting_.isValid())
        waiting_.start();
    const qint64 left = kLongestWaitMs - waiting_.elapsed();
    timer_->start(static_cast<int>(std::clamp<qint64>(left, 0, kQuietMs)));
}

void BackupWriter::writeWhenQuiet() {
    bool failed = false;
    try {
        writeNow();
    } catch (const Error& e) {
        failed = true;
        // Told once until a write succeeds again; the next QSO tries anew
        // (and tells), so does the next change.
        if (!quietWriteFailed_)
            dialogs_.message(&window_, MsgIcon::Error, toQ(e.message()));
    }
    quietWriteFailed_ = failed;
}

void BackupWriter::writeNow() {
    timer_->stop();
    whole_.reset();
    // A removed current folder has no path any more: it is the one the last
    // copy beside the log went to.
    QString folder = QDir::currentPath();
    if (folder.isEmpty())
        folder = homeFolder_;
    const QString home = QDir(folder).filePath(kName);

    const auto wroteHome = [&] {
        homeFolder_ = folder;
        if (elsewhere_) {
            elsewhere_ = false;
            emit writtenHome();
        }
    };
    std::optional<std::string> failure;
    if (!elsewhere_ || looksWritable(folder, home)) {
        failure = bringUp(home);
        if (!failure)
            return wroteHome();
    }
    if (spareFolder_.isEmpty())
        throw FileCreateError(fromQ(kName), fromUtf8(failure.value_or(std::string())));
    // The current folder cannot take it: the copy goes to the user's data
    // folder. When that fails too, the failure beside the log is the one
    // shown.
    QDir().mkpath(spareFolder_);
    if (bringUp(QDir(spareFolder_).filePath(kName))) {
        if (!failure) {
            failure = bringUp(home);
            if (!failure)
                return wroteHome();
        }
        throw FileCreateError(fromQ(kName), fromUtf8(*failure));
    }
    const bool first = !elsewhere_;
    elsewhere_ = true;
    emit writtenElsewhere(spareFolder_);
    if (first && failure)
        tellElsewhere(*failure, folder);
}

std::optional<std::string> BackupWriter::bringUp(const QString& path) {
    if (copy_ && copy_->path == path && writeOn())
        return std::nullopt;
    const std::filesystem::path target = fsPath(path);
    if (std::optional<std::string> reason = writeFileAtomically(target, wholeCopy()))
        return reason;
    const std::optional<FileStamp> stamp = stampOf(target);
    if (!stamp) {
        copy_.reset();
        return std::nullopt; // written, but no longer there to write on
    }
    wrote(path, *stamp);
    return std::nullopt;
}

bool BackupWriter::writeOn() {
    const Copy& c = *copy_;
    // The copy's last line and what follows it are all that changed.
    if (changedFrom_ < c.lastLineStart)
        return false;
    Text tail;
    const int blocks = log_.blockCount();
    for (int n = c.lastBlock; n < blocks; ++n) {
        if (n > c.lastBlock)
            tail += u'\n';
        tail += fromQ(log_.blockText(n));
    }
    const TailStep step = tailStep(c.lastLine, tail, c.stamp.size);
    switch (step.kind) {
    case TailStep::Kind::Rewrite:
        return false;
    case TailStep::Kind::Nothing:
        if (stampOf(fsPath(c.path)) != c.stamp)
            return false; // the file was changed or removed by someone else
        wrote(c.path, c.stamp);
        return true;
    case TailStep::Kind::Write:
        break;
    }
    const TailWrite w = writeFileTail(fsPath(c.path), c.stamp, step.offset, step.bytes);
    if (w.outcome != TailWrite::Outcome::Written)
        return false; // written whole instead
    wrote(c.path, w.stamp);
    return true;
}

const std::string& BackupWriter::wholeCopy() {
    if (!whole_)
        whole_ = encodeLogFile(log_.lines().text());
    return *whole_;
}

void BackupWriter::wrote(const QString& path, const FileStamp& stamp) {
    Copy c;
    c.path = path;
    c.stamp = stamp;
    c.lastBlock = log_.blockCount() - 1;
    c.lastLineStart = log_.blockPosition(c.lastBlock);
    c.lastLine = fromQ(log_.blockText(c.lastBlock));
    copy_ = std::move(c);
    changedFrom_ = INT_MAX;
    waiting_.invalidate();
    timer_->stop();
}

void BackupWriter::tellElsewhere(const std::string& reason, const QString& folder) {
    dialogs_.message(&window_, MsgIcon::Warning,
                     QStringLiteral("%1\n\n\"Backup.log\" kan inte skrivas i mappen\n%2\n\n"
                                    "Kopian skrivs i stället i mappen\n%3\n"
                                    "så länge den inte kan skrivas där loggen är.")
                         .arg(toQ(FileCreateError(fromQ(kName), fromUtf8(reason)).message()),
                              QDir::toNativeSeparators(folder),
                              QDir::toNativeSeparators(spareFolder_)));
}

} // namespace kvist
