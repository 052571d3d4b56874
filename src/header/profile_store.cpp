#include "header/profile_store.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kvist {

namespace {

const QString kCallBookName = QStringLiteral("CallBook.dat");

} // namespace

ProfileStore::ProfileStore(const AppPaths& paths)
    : paths_(paths), programPath_(paths.programFolder + kCallBookName) {}

QString ProfileStore::writePath() const {
    const QFileInfo file(programPath_);
    const QFileInfo folder(file.absolutePath());
    // A profile file that may not be changed counts as a folder that may not
    // be written: the user's data folder keeps the profiles then. A file
    // without any write permission is taken as meant to stay as it is, also
    // by a user whom the system would let write it.
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const bool fileWritable =
        !file.exists() || (file.isWritable() && (file.permissions() & anyWrite));
    const bool writable = folder.isDir() && folder.isWritable() && fileWritable;
    if (writable || paths_.dataFolder.isEmpty())
        return programPath_;
    return paths_.dataFolder + kCallBookName;
}

QStringList ProfileStore::readPaths() const {
    QStringList paths;
    // For a program folder that cannot be written, the data folder first.
    paths << writePath() << programPath_ << QDir::current().filePath(kCallBookName);
    if (!paths_.dataFolder.isEmpty())
        paths << paths_.dataFolder + kCallBookName;
    paths.removeDuplicates();
    return paths;
}

void ProfileStore::load() {
    for (const QString& path : readPaths()) {
        const QFileInfo fi(path);
        if (!fi.exists() || fi.isDir())
            continue;
        const QByteArray bytes = readFileBytes(path);
        readCallBookRecords(
            book_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return;
    }
    putExampleProfile(book_);
}

std::optional<StationProfile> ProfileStore::find(TextView call) const {
    const std::optional<int> slot = findCallBookRecord(book_, call);
    if (!slot)
        return std::nullopt;
    return profileOf(book_.records[static_cast<std::size_t>(*slot)]);
}

bool ProfileStore::store(const StationProfile& typed) {
    if (!storeCallBookRecord(book_, typed))
        return false;
    save();
    return true;
}

void ProfileStore::save() const {
    const QString path = writePath();
    if (path != programPath_)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const std::string bytes = callBookFileBytes(book_);
    writeFileBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kvist
