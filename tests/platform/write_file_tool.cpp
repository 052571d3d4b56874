// Writes its second argument into the file named by its first, through the
// program's own file writer: the process that the syscall trace test watches.
#include "core/errors.h"
#include "platform/text_file.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE TEXT\n", argv[0]);
        return 2;
    }
    try {
        kvist::writeFileBytes(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]));
    } catch (const kvist::Error& e) {
        std::fprintf(stderr, "%s\n", kvist::toUtf8(e.message()).c_str());
        return 1;
    }
    return 0;
}
