/*
 * Exports the log as ADIF in one pass: it proposes a file name, asks for the file, converts the
 * lines, writes the bytes and then reports. The class holds only references, so an export reads
 * the log and the entry row as they are at that moment. The message is built from the counts
 * writeAdif returned and comes last, so it appears only once the write has gone through.
 */
#include "overview/adif_export.h"

#include "entry/entry_row.h"
#include "files/file_names.h"
#include "overview/adif.h"
#include "platform/dialogs.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"
#include "platform/text_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#ifndef KVIST_VERSION
#define KVIST_VERSION "?"
#endif

namespace kvist {

// The window becomes the QObject parent and deletes this object with itself; the log, entry row
// and dialogs are borrowed and must stay alive while exportLog can be called.
AdifExport::AdifExport(LogDocument& log, EntryRow& entry, Dialogs& dialogs, QWidget& window)
    : QObject(&window), log_(log), entry_(entry), dialogs_(dialogs), window_(window) {
    setObjectName(QStringLiteral("adifExport"));
}

void AdifExport::exportLog() {
    FileDialogSetup setup;
    setup.title = QStringLiteral("Exportera ADIF");
    setup.filter = QStringLiteral("*.adi|*.adi|*.*|*.*");
    setup.defaultSuffix = QStringLiteral("adi");
    setup.overwritePrompt = true;
    // Beside the log, as "Spara" would name it: the current folder is the
    // log's once it has been opened or saved.
    Text call = fromQ(entry_.ownCall());
    if (callSignFitsFileName(call)) {
        const QString logName =
            toQ(logFileName(call, fromQ(entry_.dateText()), fromQ(entry_.mode())));
        // completeBaseName drops only the last suffix, so earlier dots in the name stay.
        setup.fileName = QDir::current().filePath(QFileInfo(logName).completeBaseName() +
                                                  QStringLiteral(".adi"));
    }
    const std::optional<QString> chosen = dialogs_.saveFile(&window_, setup);
    if (!chosen)
        return;

    AdifProgram program;
    program.version = KVIST_VERSION;
    program.createdUtc =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd HHmmss")).toStdString();
    const AdifFile file = writeAdif(log_.lines(), program);
    writeFileBytes(*chosen, QByteArray::fromStdString(file.bytes)); // a failed write stops here

    // Nothing is substituted after the path, so a percent sign in a file name is left alone.
    QString text = QStringLiteral("%1 QSO skrivna till %2.")
                       .arg(file.qsos)
                       .arg(QDir::toNativeSeparators(*chosen));
    if (file.leftOut() > 0) {
        auto count = [](int n, const char* one, const char* many) {
            return QStringLiteral("%1 ").arg(n) + QString::fromUtf8(n == 1 ? one : many);
        };
        // Reasons with a zero count are omitted: two duplicates and one other line read "2
        // dubbletter, 1 annan rad".
        QStringList why;
        if (file.duplicates)
            why << count(file.duplicates, "dubblett", "dubbletter");
        if (file.withoutCall)
            why << count(file.withoutCall, "QSO-rad utan anrop", "QSO-rader utan anrop");
        if (file.otherLines)
            why << count(file.otherLines, "annan rad", "andra rader");
        text += QStringLiteral("\n%1 togs inte med: %2.")
                    .arg(count(file.leftOut(), "rad", "rader"), why.join(QStringLiteral(", ")));
    }
    dialogs_.message(&window_, MsgIcon::Information, text);
}

} // namespace kvist
