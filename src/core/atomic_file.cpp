#include "core/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace kvist {

namespace fs = std::filesystem;

namespace {

std::string reasonOf(int error) {
    return std::strerror(error);
}

// fsync, again when a signal broke in; 0 or the error.
int syncDescriptor(int fd) {
    int rc = 0;
    do
        rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

// A new, empty file beside `target` that no one else has: its descriptor
// and name, or the error.
struct NewFile {
    int fd = -1;
    fs::path path;
    int error = 0;
};
NewFile createBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    NewFile f;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld-%u.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1));
        f.path = target;
        f.path += suffix;
        f.fd = ::open(f.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd >= 0 || errno != EEXIST) {
            f.error = f.fd >= 0 ? 0 : errno;
            return f;
        }
    }
    f.error = EEXIST;
    return f;
}

// The rename is an entry of the folder: until the folder itself is on the
// disk, a power cut can bring back the old file, or none.
int syncFolder(fs::path folder) {
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder that may be written but not read: nothing more to do
    const int error = syncDescriptor(fd);
    ::close(fd);
    // A file system that cannot sync a folder (EINVAL) keeps nothing back
    // to sync; any other failure means the new name may not survive.
    return error == EINVAL || error == EROFS ? 0 : error;
}

} // namespace

namespace {

// A new file beside the target a write replaces (through a link, the file
// the link names), with the permissions of a file it replaces.
struct Opened {
    NewFile file;
    fs::path target;
    int error = 0;
    std::string message; // when the link cannot be followed
};
Opened openBeside(const fs::path& path, bool targetMissing = false) {
    Opened o;
    std::error_code ec;
    o.target = path;
    if (!targetMissing && fs::is_symlink(fs::symlink_status(o.target, ec))) {
        o.target = fs::canonical(o.target, ec);
        if (ec) {
            o.error = ec.value();
            o.message = ec.message();
            return o;
        }
    }
    // A new file (its target known to be missing) has no old permissions.
    struct stat old {};
    const bool exists = !targetMissing && ::stat(o.target.c_str(), &old) == 0;
    // A folder in the way can never take the file's name: said before the
    // bytes are written for nothing.
    if (exists && S_ISDIR(old.st_mode)) {
        o.error = EISDIR;
        return o;
    }
    o.file = createBeside(o.target);
    if (o.file.fd < 0) {
        o.error = o.file.error;
        return o;
    }
    if (exists && S_ISREG(old.st_mode) && ::fchmod(o.file.fd, old.st_mode & 07777) != 0) {
        o.error = errno;
        ::close(o.file.fd);
        ::unlink(o.file.path.c_str());
        o.file.fd = -1;
    }
    return o;
}

std::string reasonOf(const Opened& o) {
    return o.message.empty() ? reasonOf(o.error) : o.message;
}

// Written until every byte is taken, at `offset` (or, for -1, at the
// descriptor's place): a write that falls short (a full disk) stops with the
// system's error; 0 when all went.
int writeAll(int fd, std::string_view bytes, off_t offset = -1) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                     : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                                offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

FileStamp stampFrom(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
}

// One file written beside its target by `write` (0 or the error), synced,
// renamed over the target, the folder synced.
template <typename Write>
std::optional<std::string> writeOneFile(const fs::path& path, const Write& write) {
    Opened o = openBeside(path);
    if (o.file.fd < 0)
        return reasonOf(o);
    auto fail = [&](int error) {
        ::close(o.file.fd);
        ::unlink(o.file.path.c_str());
        return reasonOf(error);
    };
    if (const int error = write(o.file.fd))
        return fail(error);
    if (const int error = syncDescriptor(o.file.fd))
        return fail(error);
    if (::close(o.file.fd) != 0) {
        const int error = errno;
        ::unlink(o.file.path.c_str());
        return reasonOf(error);
    }
    if (::rename(o.file.path.c_str(), o.target.c_str()) != 0) {
        const int error = errno;
        ::unlink(o.file.path.c_str());
        return reasonOf(error);
    }
    if (const int error = syncFolder(o.target.parent_path()))
        return reasonOf(error);
    return std::nullopt;
}

} // namespace

AtomicFileBatch::~AtomicFileBatch() {
    if (same_ >= 0)
        ::close(same_);
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(current_.temporary.c_str());
    }
    for (const Written& w : written_)
        ::unlink(w.temporary.c_str());
    removeStagedFolder();
}

bool AtomicFileBatch::stageFolder(const fs::path& folder) {
    if (!staging_.empty())
        return false;
    struct stat old {};
    const bool exists = ::lstat(folder.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists) {
        if (!S_ISDIR(old.st_mode))
            return false;
        DIR* d = ::opendir(folder.c_str());
        if (!d)
            return false;
        bool empty = true;
        while (const dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                empty = false;
                break;
            }
        ::closedir(d);
        if (!empty)
            return false;
    }
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%ld-%u.tmp", static_cast<long>(::getpid()),
                      counter.fetch_add(1));
        fs::path staging = folder;
        staging += suffix;
        if (::mkdir(staging.c_str(), 0777) == 0) {
            // An empty folder that is replaced keeps its permissions.
            if (exists && ::chmod(staging.c_str(), old.st_mode & 07777) != 0) {
                ::rmdir(staging.c_str());
                return false;
            }
            stagedFolder_ = folder;
            staging_ = std::move(staging);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void AtomicFileBatch::removeStagedFolder() {
    if (!staging_.empty())
        ::rmdir(staging_.c_str()); // its files are removed before
    staging_.clear();
    stagedFolder_.clear();
}

int AtomicFileBatch::commitStagedFolder() {
    // rename() takes the place of an empty folder, or makes the name anew.
    if (::rename(staging_.c_str(), stagedFolder_.c_str()) != 0)
        return errno;
    staging_.clear();
    stagedFolder_.clear();
    return 0;
}

std::optional<std::string> AtomicFileBatch::add(const fs::path& target, std::string_view bytes,
                                                bool keepSame) {
    begin(target, keepSame);
    // An old target of another size is not the same: nothing to compare.
    if (same_ >= 0 && sameSize_ != bytes.size())
        startWriting();
    write(bytes);
    return end();
}

void AtomicFileBatch::begin(const fs::path& target, bool keepSame) {
    error_ = 0;
    message_.clear();
    compared_ = 0;
    target_ = target;
    fd_ = -1;
    targetMissing_ = false;
    if (!staging_.empty() && target.parent_path() == stagedFolder_) {
        // Into the staged folder, under its own name: nothing is there.
        current_ = {staging_ / target.filename(), target, 0, true};
        fd_ = ::open(current_.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error_ = fd_ >= 0 ? 0 : errno;
        return;
    }
    if (keepSame) {
        same_ = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        targetMissing_ = same_ < 0 && errno == ENOENT;
        struct stat st {};
        if (same_ >= 0 && (::fstat(same_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(same_);
            same_ = -1;
        }
        sameSize_ = same_ >= 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
        if (same_ >= 0)
            return;
    }
    startWriting();
}

void AtomicFileBatch::startWriting() {
    Opened o = openBeside(target_, targetMissing_);
    error_ = o.error;
    fd_ = o.file.fd;
    current_ = {o.file.path, o.target};
    message_ = o.message;
    // What was the same as the old target goes first.
    std::string buffer(compared_ > 0 ? 1 << 16 : 0, '\0');
    for (std::uintmax_t copied = 0; same_ >= 0 && fd_ >= 0 && error_ == 0 && copied < compared_;) {
        const ssize_t n = ::pread(same_, buffer.data(),
                                  std::min<std::uintmax_t>(buffer.size(), compared_ - copied),
                                  static_cast<off_t>(copied));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        error_ = writeAll(fd_, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        copied += static_cast<std::uintmax_t>(n);
    }
    if (same_ >= 0) {
        ::close(same_);
        same_ = -1;
    }
}

void AtomicFileBatch::write(std::string_view bytes) {
    if (same_ >= 0 && compared_ + bytes.size() > sameSize_)
        startWriting(); // longer than the old target
    if (same_ >= 0) {
        // Still the same as the old target?
        std::string& old = compareBuffer_;
        old.resize(bytes.size());
        std::size_t got = 0;
        while (got < old.size()) {
            const ssize_t n = ::read(same_, old.data() + got, old.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got == bytes.size() && std::string_view(old) == bytes) {
            compared_ += got;
            return;
        }
        startWriting();
    }
    if (fd_ >= 0 && error_ == 0)
        error_ = writeAll(fd_, bytes);
}

std::optional<std::string> AtomicFileBatch::end() {
    ++files_;
    if (same_ >= 0) {
        // Every piece was the same: the same file, unless the old one is
        // longer.
        if (compared_ == sameSize_) {
            ::close(same_);
            same_ = -1;
            return std::nullopt;
        }
        startWriting();
    }
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && error_ == 0)
            error_ = errno;
        fd_ = -1;
        if (error_ != 0)
            ::unlink(current_.temporary.c_str());
    }
    if (error_ != 0 || !message_.empty())
        return message_.empty() ? reasonOf(error_) : message_;
    written_.push_back(current_);
    written_.back().file = files_ - 1;
    return std::nullopt;
}

std::vector<AtomicFileBatch::Failure> AtomicFileBatch::commit() {
    std::vector<Failure> failed;
    std::vector<Written> written = std::move(written_);
    written_.clear();
    auto drop = [&](const Written& w, int error) {
        ::unlink(w.temporary.c_str());
        failed.push_back({w.file, w.target, reasonOf(error)});
    };
    // On the disk before any takes its name: one file synced alone, many
    // with one flush of each file system they are on (a staged folder's
    // entries with them).
    std::vector<std::pair<dev_t, int>> flushed; // each device's error
    fs::path lastFolder;
    int lastFolderError = 0;
    auto flushError = [&](const Written& w) {
        if (written.size() == 1 && !w.staged) {
            const int fd = ::open(w.temporary.c_str(), O_RDONLY | O_CLOEXEC);
            const int error = fd < 0 ? errno : syncDescriptor(fd);
            if (fd >= 0)
                ::close(fd);
            return error;
        }
        fs::path folder = w.temporary.parent_path();
        if (folder.empty())
            folder = ".";
        if (!lastFolder.empty() && folder == lastFolder)
            return lastFolderError; // the files of one folder follow each other
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        struct stat st {};
        int error = ::fstat(fd, &st) == 0 ? 0 : errno;
        if (error == 0) {
            const auto seen = std::find_if(flushed.begin(), flushed.end(),
                                           [&](const auto& d) { return d.first == st.st_dev; });
            if (seen != flushed.end()) {
                error = seen->second;
            } else {
                error = ::syncfs(fd) == 0 ? 0 : errno;
                flushed.emplace_back(st.st_dev, error);
            }
        }
        ::close(fd);
        lastFolder = std::move(folder);
        lastFolderError = error;
        return error;
    };
    std::vector<fs::path> folders;
    std::vector<Written> renamed, staged;
    auto syncLater = [&](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    for (const Written& w : written) {
        if (const int error = flushError(w)) {
            drop(w, error);
            continue;
        }
        if (w.staged) {
            staged.push_back(w);
            continue;
        }
        if (::rename(w.temporary.c_str(), w.target.c_str()) != 0) {
            drop(w, errno);
            continue;
        }
        renamed.push_back(w);
        syncLater(w.target.parent_path());
    }
    // The staged folder takes its name with every file in it.
    if (!staging_.empty()) {
        const fs::path folder = stagedFolder_;
        if (staged.empty()) {
            removeStagedFolder(); // nothing in it: the folder stays as it was
        } else if (const int error = commitStagedFolder()) {
            // Something came into the folder meanwhile: each file on its own.
            const bool filled = error == ENOTEMPTY || error == EEXIST;
            for (const Written& w : staged) {
                if (!filled)
                    drop(w, error);
                else if (::rename(w.temporary.c_str(), w.target.c_str()) != 0)
                    drop(w, errno);
                else
                    renamed.push_back({w.temporary, w.target, w.file, false});
            }
            removeStagedFolder();
            if (filled)
                syncLater(folder);
        } else {
            renamed.insert(renamed.end(), staged.begin(), staged.end());
            syncLater(folder.parent_path());
        }
    }
    // The renames on the disk: each folder synced once.
    for (const fs::path& folder : folders)
        if (const int error = syncFolder(folder))
            for (const Written& w : renamed)
                if ((w.staged ? w.target.parent_path().parent_path() : w.target.parent_path()) ==
                    folder)
                    failed.push_back({w.file, w.target, reasonOf(error)});
    std::sort(failed.begin(), failed.end(),
              [](const Failure& a, const Failure& b) { return a.file < b.file; });
    return failed;
}

std::vector<std::optional<std::string>>
writeFilesAtomically(const std::vector<FileToWrite>& files) {
    std::vector<std::optional<std::string>> failed(files.size());
    AtomicFileBatch batch;
    for (std::size_t i = 0; i < files.size(); ++i)
        failed[i] = batch.add(files[i].path, files[i].bytes);
    // The batch numbers every file it was given, written or not.
    for (AtomicFileBatch::Failure& f : batch.commit())
        failed[f.file] = std::move(f.reason);
    return failed;
}

std::optional<std::string> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    return writeOneFile(path, [&](int fd) { return writeAll(fd, bytes); });
}

std::optional<std::string> writeFileAtomically(const fs::path& path, const FilePieces& next) {
    return writeOneFile(path, [&](int fd) {
        std::string piece;
        while (next(piece))
            if (const int error = writeAll(fd, piece))
                return error;
        return 0;
    });
}

std::optional<FileStamp> stampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampFrom(st);
}

TailWrite writeFileTail(const fs::path& path, const FileStamp& expected, std::uint64_t offset,
                        std::string_view bytes) {
    TailWrite r;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        r.outcome = errno == ENOENT ? TailWrite::Outcome::NotTheFile : TailWrite::Outcome::Failed;
        r.reason = reasonOf(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || stampFrom(st) != expected ||
        offset > expected.size) {
        ::close(fd);
        r.outcome = TailWrite::Outcome::NotTheFile;
        return r;
    }
    const auto end = static_cast<off_t>(offset + bytes.size());
    int error = writeAll(fd, bytes, static_cast<off_t>(offset));
    if (error == 0 && end < st.st_size && ::ftruncate(fd, end) != 0)
        error = errno;
    if (error == 0) {
        int rc = 0;
        do
            rc = ::fdatasync(fd);
        while (rc != 0 && errno == EINTR);
        error = rc == 0 ? 0 : errno;
    }
    if (error == 0 && ::fstat(fd, &st) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        r.reason = reasonOf(error);
        return r;
    }
    r.outcome = TailWrite::Outcome::Written;
    r.stamp = stampFrom(st);
    return r;
}

} // namespace kvist
