#include "platform/text_file.h"

#include "core/errors.h"
#include "core/log_file.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kvist {

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileOpenError(fromQ(QFileInfo(path).absoluteFilePath()), fromQ(f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw FileOpenError(fromQ(QFileInfo(path).absoluteFilePath()), fromQ(f.errorString()));
    return bytes;
}

namespace {

// The new file's name is an entry of its folder: until the folder itself is
// on the disk, a power cut can bring back the old file, or none. QSaveFile
// has synced the file's bytes before the rename; this syncs the rename.
void syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // a folder that may be written but not read: nothing more to do
    int rc = 0;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    // A file system that cannot sync a folder (EINVAL) keeps nothing back
    // to sync; any other failure means the new name may not survive.
    if (error != 0 && error != EINVAL && error != EROFS)
        throw FileCreateError(fromQ(path), fromUtf8(std::strerror(error)));
}

} // namespace

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    auto fail = [&] {
        const QString reason = f.errorString();
        f.cancelWriting();
        throw FileCreateError(fromQ(path), fromQ(reason));
    };
    // Unbuffered, and written until every byte is taken: a write that falls
    // short (a full disk) must stop here with the system's reason. Left to
    // the commit's own flush, a short write went unnoticed and the cut-off
    // file took the place of the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            fail();
        done += static_cast<qsizetype>(n);
    }
    if (!f.flush())
        fail();
    if (!f.commit())
        throw FileCreateError(fromQ(path), fromQ(f.errorString()));
    syncFolderOf(path);
}

Text readLogFile(const QString& path) {
    const QByteArray bytes = readFileBytes(path);
    return decodeLogFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void writeLogFile(const QString& path, TextView text) {
    const std::string bytes = encodeLogFile(text);
    writeFileBytes(path,
                   QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kvist
