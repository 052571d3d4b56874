// "Backup.log", the copy of the log that lets the operator go on after the
// program or the computer stopped without a save. It follows every change of
// the log text:
//
// - a QSO logged is in the copy when the Enter that logged it is over: the
//   new line written on at the end of the file (or over a last
//   "END-OF-LOG:" line, which then follows it again), its data synced to the
//   disk. That costs the same however long the log is;
// - any other change (typing in the log view, a replacement, an opened or a
//   new log) writes the whole copy anew, atomically, once the log has been
//   left alone for about a second. The window's thread only takes the text;
//   a thread of the writer's own encodes it and waits for the disk, so that
//   neither typing nor a slow disk holds up the window. A QSO logged while
//   such a copy is being written waits for it, and then goes on at its end.
//
// A power cut leaves every QSO of the copy whole; only a line being written
// on at that moment can be cut off.
//
// The copy lies in the current folder, where the log is. When that folder
// cannot take it, it goes to the user's data folder (said once in a box and
// in the status bar while it lasts) until the folder beside the log can
// take it again.
#pragma once

#include "core/atomic_file.h"
#include "core/text.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <climits>
#include <future>
#include <memory>
#include <optional>
#include <string>

class QTimer;
class QWidget;

namespace kvist {

class Dialogs;
class LogDocument;

class BackupWriter : public QObject {
    Q_OBJECT
  public:
    // The whole copy is written this long after the last change of the log,
    static constexpr int kQuietMs = 1000;
    // and at the latest this long after the first change it waits for.
    static constexpr int kLongestWaitMs = 5000;

    // Boxes open over `window`. `spareFolder` (with its trailing separator)
    // takes the copy while the current folder cannot; empty for none.
    BackupWriter(LogDocument& log, Dialogs& dialogs, QWidget& window, QString spareFolder);
    // Waits for a copy being written.
    ~BackupWriter() override;

    // Brings the copy up to the log now, on this thread. Throws
    // FileCreateError when it can be written nowhere.
    void writeNow();
    // `line`, a QSO about to be put into the log (at its end, or before a
    // last "END-OF-LOG:" line), written on at the copy's end now, before the
    // log has it, when the copy holds the log and can be written on. The
    // next writeNow() finds it there once the log has the line, and writes
    // the copy whole when the log did not change as foreseen. Whether it was
    // written; never throws (writeNow() tells what fails).
    bool writeAhead(const QString& line);
    // Whether a change of the log is not in the copy on the disk yet.
    bool pending() const { return changedFrom_ != INT_MAX || writing_.valid(); }

  signals:
    // The copy was written to `folder` because the current folder could not
    // take it; after every such write.
    void writtenElsewhere(const QString& folder);
    // The copy is written where the log is again.
    void writtenHome();

  private:
    // The log's last line when a copy was taken: its block, where it
    // starts, its text.
    struct LastLine {
        int block = 0;
        int start = 0;
        Text text;
    };
    // The copy last written.
    struct Copy {
        QString path;
        FileStamp stamp;
        LastLine last;
    };
    // Where the copy goes now.
    struct Target {
        QString folder; // the current folder, where the log is
        QString home;   // "Backup.log" there
        bool tryHome = true;
        QString spare; // in the spare folder; empty for none
        // The copy tried first: beside the log, unless only the spare
        // folder takes it now.
        const QString& first() const { return tryHome || spare.isEmpty() ? home : spare; }
    };
    // A whole copy to write, and what became of it.
    struct Whole {
        Target target;
        QString text; // the log as the view held it
        LastLine last;
    };
    struct Outcome {
        bool home = false;
        bool spare = false;
        std::optional<std::string> homeFailure;
        std::optional<std::string> spareFailure;
        FileStamp stamp;
    };

    void changed(int position);
    void writeWhenQuiet();
    Target target() const;
    // The copy written on at `path` when it is the copy last written and
    // only the end of the log changed since.
    bool writeOn(const QString& path);
    // The log as it is now, for a whole copy: its changes so far are then
    // the copy's.
    Whole takeWhole(const Target& target);
    // Writes a whole copy beside the log, else in the spare folder. Runs on
    // any thread.
    static Outcome writeWhole(const Whole& whole);
    // What a whole copy's outcome means for the window. Throws
    // FileCreateError when it was written nowhere.
    void finish(const Whole& whole, const Outcome& outcome);
    // A copy being written off this thread is waited for and finished.
    void waitForWrite();
    void takeWritten();
    void wrote(const QString& path, const FileStamp& stamp, LastLine last);
    LastLine lastLine() const;
    void landed(const Target& target, bool home, const std::optional<std::string>& homeFailure);
    void tellElsewhere(const std::string& reason, const QString& folder);

    LogDocument& log_;
    Dialogs& dialogs_;
    QWidget& window_;
    QString spareFolder_;
    QTimer* timer_ = nullptr;
    // Since the first change that waits to be written.
    QElapsedTimer waiting_;
    // Where the first change since the last copy was taken began; INT_MAX
    // when the copy holds the log.
    int changedFrom_ = INT_MAX;
    std::optional<Copy> copy_;
    // A whole copy being written off this thread.
    std::future<Outcome> writing_;
    std::unique_ptr<Whole> written_;
    // The folder the last copy beside the log went to.
    QString homeFolder_;
    // The last copy went to the spare folder.
    bool elsewhere_ = false;
    // The last write after a quiet second failed (and was told).
    bool quietWriteFailed_ = false;
};

} // namespace kvist
