// What the new-log dialog's OK asks of the log's files part, which acts on
// it: whether the log may be given up, then starting the new log. The dialog
// only collects; the command is the files part's.
#pragma once

#include "header/header_lines.h"

#include <QString>

namespace kvist {

// A new log as the dialog has it filled in.
struct NewLog {
    HeaderValues header;
    Text ownLocator; // trimmed, for the entry row
};

class NewLogStarter {
  public:
    virtual ~NewLogStarter() = default;
    // Asks the save question, titled `commandTitle`, while the log is not
    // saved. False when the user chose to keep the log.
    virtual bool confirmDiscard(const QString& commandTitle) = 0;
    // Replaces the log with the new log's header and sets up the entry row
    // to go on with it.
    virtual void startNewLog(const NewLog& log) = 0;
};

} // namespace kvist
