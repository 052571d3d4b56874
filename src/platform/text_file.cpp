#include "platform/text_file.h"

#include "core/errors.h"
#include "core/log_file.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
}

Text readLogFile(const QString& path) {
    const QByteArray bytes = readFileBytes(path);
    return decodeLogFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void writeLogFile(const QString& path, TextView text) {
    const std::string bytes = encodeLogFile(text);
    writeFileBytes(path, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kvist
