// Reads the chosen history files on a thread of its own, so that start-up
// and every key go on while a large file is read. Only the newest request's
// result is reported.
#pragma once

#include "history/call_history.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QThread;

namespace kvist {

struct LoadedHistory {
    std::shared_ptr<const CallHistory> history;
    // Why files could not be used, one line each.
    QStringList problems;
    // The files that were read.
    int filesRead = 0;
};

class HistoryLoader : public QObject {
    Q_OBJECT
  public:
    explicit HistoryLoader(QObject* parent = nullptr);
    // Waits for a read that is still running.
    ~HistoryLoader() override;

    // Returns at once; `loaded` follows.
    void load(const QStringList& files);
    bool busy() const { return pending_ > 0; }

  signals:
    void loaded();

  public:
    const LoadedHistory& result() const { return result_; }

  private:
    std::vector<QThread*> threads_;
    quint64 generation_ = 0;
    int pending_ = 0;
    LoadedHistory result_;
};

// The work itself, on the calling thread.
LoadedHistory loadHistoryFiles(const QStringList& files);

} // namespace kvist
