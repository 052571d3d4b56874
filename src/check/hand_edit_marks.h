// The log view's marks of faulty QSO lines: every QSO line is judged as
// "Kolla Loggen" judges it, one line at a time, so a line edited by hand
// shows its faulty field at once, underlined, with the check's message. The
// view judges only the lines that changed and those it shows; this part
// keeps what the judgement goes by (the own call, the mode of the log's
// contest) and has the lines judged again when that changes.
#pragma once

#include <QObject>
#include <QString>

namespace kvist {

class EntryRow;
class LogDocument;

class HandEditMarks : public QObject {
    Q_OBJECT
  public:
    HandEditMarks(LogDocument& log, const EntryRow& entry, QObject* parent);

  private:
    // The mode of the first "CONTEST:" line, followed through the change of
    // `removed` characters at `position` by `added` ones: only the changed
    // lines are looked at, unless the contest line itself changed.
    void followContest(int position, int removed, int added);
    void findContestFrom(int first);
    void setExpectedMode(const QString& mode);

    LogDocument& log_;
    const EntryRow& entry_;
    QString expectedMode_;
    // The line of the first "CONTEST:", -1 when there is none; and how many
    // lines the log had at the last change.
    int contestLine_ = -1;
    int lines_ = 0;
};

} // namespace kvist
