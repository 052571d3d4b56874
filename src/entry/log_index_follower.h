// Keeps a LogCallIndex in step with the log: every change of its text (a
// logged QSO, typing in the log, a replacement, an opened log) replaces the
// changed lines in the index, nothing more.
#pragma once

#include "entry/call_index.h"

#include <QObject>

namespace kvist {

class LogDocument;

class LogIndexFollower : public QObject {
    Q_OBJECT
  public:
    LogIndexFollower(LogDocument& log, QObject* parent);

    const LogCallIndex& index() const { return index_; }

  private:
    void changed(int position, int removed, int added);
    void readAll();

    LogDocument& log_;
    LogCallIndex index_;
};

} // namespace kvist
