// The process that the syscall trace test watches, writing through the
// program's own writers:
//   write_file_tool FILE TEXT   writes TEXT as the file FILE, as a save does;
//   write_file_tool --backup DIR   keeps "Backup.log" in DIR for a log that
//       is written whole and then gets one QSO, as logging does.
#include "core/errors.h"
#include "files/backup_writer.h"
#include "platform/log_document.h"
#include "platform/log_view.h"
#include "platform/text_file.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

int keepBackup(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "no folder %s\n", argv[2]);
        return 1;
    }
    kvist::ScriptedDialogs dialogs;
    QWidget window;
    auto* view = new kvist::LogView(&window);
    kvist::LogDocument log(view);
    kvist::BackupWriter backup(log, dialogs, window, QString());
    log.lines().setText(u"START-OF-LOG: 2.0\nCALLSIGN: XZ9K");
    backup.writeNow(); // whole
    log.lines().append(u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ"
                       u"        599    8 JO77QQ");
    backup.writeNow(); // written on
    return dialogs.messages().isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE TEXT | --backup DIR\n", argv[0]);
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "--backup") == 0)
            return keepBackup(argc, argv);
        kvist::writeFileBytes(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]));
    } catch (const kvist::Error& e) {
        std::fprintf(stderr, "%s\n", kvist::toUtf8(e.message()).c_str());
        return 1;
    }
    return 0;
}
