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
//   left alone for about a second, so that typing in the log view never
//   waits for the disk.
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

    // Brings the copy up to the log now. Throws FileCreateError when it can
    // be written nowhere.
    void writeNow();
    // Whether a change of the log is not in the copy yet.
    bool pending() const { return changedFrom_ != INT_MAX; }

  signals:
    // The copy was written to `folder` because the current folder could not
    // take it; after every such write.
    void writtenElsewhere(const QString& folder);
    // The copy is written where the log is again.
    void writtenHome();

  private:
    // What the copy last written holds.
    struct Copy {
        QString path;
        FileStamp stamp;
        // The log's last line then: its block, where it started, its text.
        int lastBlock = 0;
        int lastLineStart = 0;
        Text lastLine;
    };

    void changed(int position);
    void writeWhenQuiet();
    // Brings the copy at `path` up to the log: written on when it is the
    // copy last written and only its end changed, else whole. The system's
    // reason when it could not be.
    std::optional<std::string> bringUp(const QString& path);
    bool writeOn();
    const std::string& wholeCopy();
    void wrote(const QString& path, const FileStamp& stamp);
    void tellElsewhere(const std::string& reason, const QString& folder);

    LogDocument& log_;
    Dialogs& dialogs_;
    QWidget& window_;
    QString spareFolder_;
    QTimer* timer_ = nullptr;
    // Since the first change that waits to be written.
    QElapsedTimer waiting_;
    // Where the first change since the copy was written began; INT_MAX
    // when the copy holds the log.
    int changedFrom_ = INT_MAX;
    std::optional<Copy> copy_;
    // The log in the file form, made once per write when it is needed.
    std::optional<std::string> whole_;
    // The folder the last copy beside the log went to.
    QString homeFolder_;
    // The last copy went to the spare folder.
    bool elsewhere_ = false;
    // The last write after a quiet second failed (and was told).
    bool quietWriteFailed_ = false;
};

} // namespace kvist
