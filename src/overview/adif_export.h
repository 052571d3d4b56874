// "Arkiv - Exportera ADIF...": the log's QSOs as an ADIF file beside the
// log, named after it, for the operator's everyday logbook. The log itself
// does not change.
#pragma once

#include <QObject>

class QWidget;

namespace kvist {

class Dialogs;
class EntryRow;
class LogDocument;

class AdifExport : public QObject {
    Q_OBJECT
  public:
    // `window` is the main window: the dialogs open over it.
    AdifExport(LogDocument& log, EntryRow& entry, Dialogs& dialogs, QWidget& window);

    // Asks for the file (the log's generated name with ".adi" proposed),
    // writes it atomically and tells how many QSOs went in and how many
    // lines were left out.
    void exportLog();

  private:
    LogDocument& log_;
    EntryRow& entry_;
    Dialogs& dialogs_;
    QWidget& window_;
};

} // namespace kvist
