// Keeps a LogCallIndex in step with the log: every change of its text (a
// logged QSO, typing in the log, a replacement, an opened log) replaces the
// changed lines in the index, nothing more.
//
// The changes are taken in when the index is next asked, and at the latest
// once the event that made them is over: a QSO's Enter is not kept waiting
// for them before its line reaches the backup.
#pragma once

#include "entry/call_index.h"

#include <QObject>

#include <climits>

class QTimer;

namespace kvist {

class LogDocument;

class LogIndexFollower : public QObject {
    Q_OBJECT
  public:
    LogIndexFollower(LogDocument& log, QObject* parent);

    // The index of the log as it is now.
    const LogCallIndex& index() const;

  private:
    void changed(int position, int added);
    void catchUp() const;
    void readAll() const;

    LogDocument& log_;
    mutable LogCallIndex index_;
    QTimer* timer_ = nullptr;
    // What changed since the index was last brought up to the log: the
    // blocks before the first one changed and the last ones after the last
    // one changed are as the index has them.
    mutable int firstChanged_ = INT_MAX;
    mutable int unchangedAtEnd_ = INT_MAX;
    mutable bool lost_ = false; // a change that cannot be placed: all read again
};

} // namespace kvist
