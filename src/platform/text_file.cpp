/*
 * Moves whole files between disk and memory and turns failures into exceptions that carry the path
 * and the reason. The log functions are the byte functions with the log's decoding or encoding
 * added.
 */
#include "platform/text_file.h"

#include "core/atomic_file.h"
#include "core/errors.h"
#include "core/log_file.h"
#include "platform/qt_text.h"

#include <QFile>
#include <QFileInfo>

namespace kvist {

QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileOpenError(fromQ(QFileInfo(path).absoluteFilePath()), fromQ(f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll returns what it got when a read fails midway, so only this check tells a cut-off
    // file from a whole one.
    if (f.error() != QFileDevice::NoError)
        throw FileOpenError(fromQ(QFileInfo(path).absoluteFilePath()), fromQ(f.errorString()));
    return bytes;
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    // The returned optional is empty on success and holds the reason on failure.
    if (const std::optional<std::string> reason = writeFileAtomically(
            std::filesystem::path(QFile::encodeName(path).toStdString()),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        throw FileCreateError(fromQ(path), fromUtf8(*reason));
}

Text readLogFile(const QString& path) {
    const QByteArray bytes = readFileBytes(path);
    return decodeLogFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void writeLogFile(const QString& path, TextView text) {
    const std::string bytes = encodeLogFile(text);
    // fromRawData does not copy: the array points into `bytes`, which lives until the write is
    // done.
    writeFileBytes(path,
                   QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kvist
