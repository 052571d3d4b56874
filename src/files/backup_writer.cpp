#include "files/backup_writer.h"

#include "core/errors.h"
#include "core/log_file.h"
#include "core/log_format.h"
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

// The log written whole at `path`, encoded a piece at a time: its stamp,
// or the system's reason.
std::optional<std::string> writeAt(const QString& path, const QString& text, FileStamp& stamp) {
    const std::filesystem::path target = fsPath(path);
    constexpr qsizetype kPiece = 64 * 1024;
    qsizetype at = 0;
    const FilePieces pieces = [&](std::string& piece) {
        if (at >= text.size())
            return false;
        const qsizetype n = std::min(kPiece, text.size() - at);
        piece = encodeLogFile(TextView(reinterpret_cast<const char16_t*>(text.utf16()) + at,
                                       static_cast<std::size_t>(n)));
        at += n;
        return true;
    };
    if (std::optional<std::string> reason = writeFileAtomically(target, pieces))
        return reason;
    // Gone again at once (someone else): the next write makes it anew.
    stamp = stampOf(target).value_or(FileStamp{});
    return std::nullopt;
}

} // namespace

BackupWriter::BackupWriter(LogDocument& log, Dialogs& dialogs, QWidget& window, QString spareFolder)
    : QObject(&window), log_(log), dialogs_(dialogs), window_(window),
      spareFolder_(std::move(spareFolder)) {
    setObjectName(QStringLiteral("backupWriter"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("backupQuietTimer"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &BackupWriter::writeWhenQuiet);
    connect(&log_, &LogDocument::changedAt, this,
            [this](int position, int, int) { changed(position); });
}

BackupWriter::~BackupWriter() {
    if (writing_.valid())
        writing_.wait();
}

void BackupWriter::changed(int position) {
    changedFrom_ = std::min(changedFrom_, position);
    if (!waiting_.isValid())
        waiting_.start();
    const qint64 left = kLongestWaitMs - waiting_.elapsed();
    timer_->start(static_cast<int>(std::clamp<qint64>(left, 0, kQuietMs)));
}

BackupWriter::Target BackupWriter::target() const {
    Target t;
    // A removed current folder has no path any more: it is the one the last
    // copy beside the log went to.
    t.folder = QDir::currentPath();
    if (t.folder.isEmpty())
        t.folder = homeFolder_;
    t.home = QDir(t.folder).filePath(kName);
    t.tryHome = !elsewhere_ || looksWritable(t.folder, t.home);
    if (!spareFolder_.isEmpty())
        t.spare = QDir(spareFolder_).filePath(kName);
    return t;
}

void BackupWriter::writeNow() {
    timer_->stop();
    waitForWrite();
    const Target t = target();
    const QString& first = t.first();
    if (copy_ && copy_->path == first && writeOn(first))
        return landed(t, first == t.home, std::nullopt);
    const Whole whole = takeWhole(t);
    finish(whole, writeWhole(whole));
}

bool BackupWriter::writeAhead(const QString& line) {
    // Only onto a copy that holds the log as it is, with nothing on its way.
    if (!copy_ || changedFrom_ != INT_MAX || writing_.valid() || line.isEmpty())
        return false;
    const Copy& c = *copy_;
    if (c.last.block != log_.blockCount() - 1)
        return false;
    if (c.path != target().first())
        return false;
    // The log's end as it will be: the line after the last one, or put in
    // before a last end line. A log ending in an empty line (or empty) is
    // left to writeNow().
    const Text& last = c.last.text;
    if (last.empty())
        return false;
    const Text qso = fromQ(line);
    const Text tail = last == TextView(kEndOfLog) ? qso + u'\n' + last : last + u'\n' + qso;
    const TailStep step = tailStep(last, tail, c.stamp.size);
    if (step.kind != TailStep::Kind::Write)
        return false;
    try {
        const TailWrite w = writeFileTail(fsPath(c.path), c.stamp, step.offset, step.bytes);
        if (w.outcome != TailWrite::Outcome::Written)
            return false;
        // The copy's last line, until the log has it, is the whole tail: the
        // log's text from that line on then reads the same.
        copy_ = Copy{c.path, w.stamp, LastLine{c.last.block, c.last.start, tail}};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void BackupWriter::writeWhenQuiet() {
    // A copy being written sets the timer again once it is done.
    if (writing_.valid())
        return;
    const Target t = target();
    const QString& first = t.first();
    if (copy_ && copy_->path == first && writeOn(first)) {
        quietWriteFailed_ = false;
        return landed(t, first == t.home, std::nullopt);
    }
    written_ = std::make_unique<Whole>(takeWhole(t));
    const Whole* whole = written_.get();
    writing_ = std::async(std::launch::async, [this, whole] {
        Outcome o = writeWhole(*whole);
        // The writer waits for this thread before it goes, so it is there.
        QMetaObject::invokeMethod(this, &BackupWriter::takeWritten, Qt::QueuedConnection);
        return o;
    });
}

void BackupWriter::waitForWrite() {
    if (!writing_.valid())
        return;
    const Outcome o = writing_.get();
    const std::unique_ptr<Whole> whole = std::move(written_);
    try {
        finish(*whole, o);
    } catch (const Error&) {
        // Not told here: the write that follows this wait tries again and
        // tells its own failure.
    }
}

void BackupWriter::takeWritten() {
    if (!writing_.valid())
        return; // already waited for
    const Outcome o = writing_.get();
    const std::unique_ptr<Whole> whole = std::move(written_);
    bool failed = false;
    try {
        finish(*whole, o);
    } catch (const Error& e) {
        failed = true;
        // Told once until a write succeeds again; the next QSO tries anew
        // (and tells), so does the next change.
        if (!quietWriteFailed_)
            dialogs_.message(&window_, MsgIcon::Error, toQ(e.message()));
    }
    quietWriteFailed_ = failed;
    // Changes made while it was written wait for their own quiet second.
    if (!failed && changedFrom_ != INT_MAX && !timer_->isActive())
        timer_->start(kQuietMs);
}

bool BackupWriter::writeOn(const QString& path) {
    const Copy& c = *copy_;
    // The copy's last line and what follows it are all that changed.
    if (changedFrom_ < c.last.start)
        return false;
    Text tail;
    const int blocks = log_.blockCount();
    for (int n = c.last.block; n < blocks; ++n) {
        if (n > c.last.block)
            tail += u'\n';
        tail += fromQ(log_.blockText(n));
    }
    const TailStep step = tailStep(c.last.text, tail, c.stamp.size);
    switch (step.kind) {
    case TailStep::Kind::Rewrite:
        return false;
    case TailStep::Kind::Nothing:
        if (stampOf(fsPath(path)) != c.stamp)
            return false; // the file was changed or removed by someone else
        wrote(path, c.stamp, lastLine());
        return true;
    case TailStep::Kind::Write:
        break;
    }
    const TailWrite w = writeFileTail(fsPath(path), c.stamp, step.offset, step.bytes);
    if (w.outcome != TailWrite::Outcome::Written)
        return false; // written whole instead
    wrote(path, w.stamp, lastLine());
    return true;
}

BackupWriter::Whole BackupWriter::takeWhole(const Target& target) {
    Whole w{target, log_.viewText(), lastLine()};
    changedFrom_ = INT_MAX;
    waiting_.invalidate();
    return w;
}

BackupWriter::Outcome BackupWriter::writeWhole(const Whole& whole) {
    const Target& t = whole.target;
    const QString& text = whole.text;
    Outcome o;
    if (t.tryHome) {
        o.homeFailure = writeAt(t.home, text, o.stamp);
        if (!o.homeFailure) {
            o.home = true;
            return o;
        }
    }
    if (t.spare.isEmpty())
        return o;
    // The current folder cannot take it: the copy goes to the user's data
    // folder.
    QDir().mkpath(QFileInfo(t.spare).path());
    o.spareFailure = writeAt(t.spare, text, o.stamp);
    o.spare = !o.spareFailure;
    // Written nowhere: the folder beside the log is tried for its reason,
    // which is the one told.
    if (!o.spare && !t.tryHome) {
        o.homeFailure = writeAt(t.home, text, o.stamp);
        o.home = !o.homeFailure;
    }
    return o;
}

void BackupWriter::finish(const Whole& whole, const Outcome& o) {
    const Target& t = whole.target;
    if (o.home || o.spare) {
        wrote(o.home ? t.home : t.spare, o.stamp, whole.last);
        return landed(t, o.home, o.homeFailure);
    }
    // Nothing written: the whole log waits for the next copy.
    changedFrom_ = 0;
    copy_.reset();
    throw FileCreateError(fromQ(kName),
                          fromUtf8(o.homeFailure.value_or(o.spareFailure.value_or(""))));
}

void BackupWriter::wrote(const QString& path, const FileStamp& stamp, LastLine last) {
    copy_ = Copy{path, stamp, std::move(last)};
    changedFrom_ = INT_MAX;
    waiting_.invalidate();
    timer_->stop();
}

BackupWriter::LastLine BackupWriter::lastLine() const {
    LastLine l;
    l.block = log_.blockCount() - 1;
    l.start = log_.blockPosition(l.block);
    l.text = fromQ(log_.blockText(l.block));
    return l;
}

void BackupWriter::landed(const Target& t, bool home,
                          const std::optional<std::string>& homeFailure) {
    if (home) {
        homeFolder_ = t.folder;
        if (elsewhere_) {
            elsewhere_ = false;
            emit writtenHome();
        }
        return;
    }
    const bool first = !elsewhere_;
    elsewhere_ = true;
    emit writtenElsewhere(spareFolder_);
    if (first && homeFailure)
        tellElsewhere(*homeFailure, t.folder);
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
