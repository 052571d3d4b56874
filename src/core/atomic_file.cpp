#include "core/atomic_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Writes all of `bytes` at `offset` (or, for -1, at the descriptor's place);
// 0 or the error. A write that falls short (a full disk) gives ENOSPC.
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

// A file written beside its target, waiting to take its name.
struct Pending {
    std::size_t index; // in the files given
    fs::path target;
    NewFile file;
};

// Closes and removes a pending file; the write failed with `error`.
std::string dropped(Pending& p, int error) {
    if (p.file.fd >= 0)
        ::close(p.file.fd);
    p.file.fd = -1;
    ::unlink(p.file.path.c_str());
    return reasonOf(error);
}

// The bytes into a new file beside the target, or the reason why not.
std::variant<Pending, std::string> writeBeside(std::size_t index, const FileToWrite& f) {
    // A link stays a link: the file it names is replaced.
    std::error_code ec;
    fs::path target = f.path;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        target = fs::canonical(target, ec);
        if (ec)
            return ec.message();
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A folder in the way can never take the file's name: said before the
    // bytes are written for nothing.
    if (exists && S_ISDIR(old.st_mode))
        return reasonOf(EISDIR);
    Pending p{index, target, createBeside(target)};
    if (p.file.fd < 0)
        return reasonOf(p.file.error);
    // A file that is replaced keeps its permissions.
    if (exists && S_ISREG(old.st_mode) && ::fchmod(p.file.fd, old.st_mode & 07777) != 0)
        return dropped(p, errno);
    // Written until every byte is taken: a write that falls short (a full
    // disk) stops here with the system's reason.
    if (!f.pieces) {
        if (const int error = writeAll(p.file.fd, f.bytes))
            return dropped(p, error);
        return p;
    }
    std::string piece;
    while (f.pieces(piece))
        if (const int error = writeAll(p.file.fd, piece))
            return dropped(p, error);
    return p;
}

} // namespace

std::vector<std::optional<std::string>>
writeFilesAtomically(const std::vector<FileToWrite>& files) {
    std::vector<std::optional<std::string>> failed(files.size());
    std::vector<Pending> pending;
    pending.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto written = writeBeside(i, files[i]);
        if (auto* reason = std::get_if<std::string>(&written))
            failed[i] = std::move(*reason);
        else
            pending.push_back(std::move(std::get<Pending>(written)));
    }

    // On the disk before any takes its name: one file synced alone, many
    // with one flush of their file system.
    int synced = 0;
    if (pending.size() == 1)
        synced = syncDescriptor(pending[0].file.fd);
    else if (pending.size() > 1 && ::syncfs(pending[0].file.fd) != 0)
        synced = errno;
    std::vector<fs::path> folders;
    for (Pending& p : pending) {
        if (synced != 0) {
            failed[p.index] = dropped(p, synced);
            continue;
        }
        const int closed = ::close(p.file.fd);
        p.file.fd = -1;
        if (closed != 0 || ::rename(p.file.path.c_str(), p.target.c_str()) != 0) {
            failed[p.index] = dropped(p, errno);
            continue;
        }
        if (std::find(folders.begin(), folders.end(), p.target.parent_path()) == folders.end())
            folders.push_back(p.target.parent_path());
    }
    // The renames on the disk: each folder synced once.
    for (const fs::path& folder : folders)
        if (const int error = syncFolder(folder))
            for (const Pending& p : pending)
                if (p.target.parent_path() == folder && !failed[p.index])
                    failed[p.index] = reasonOf(error);
    return failed;
}

std::optional<std::string> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    return writeFilesAtomically({{path, bytes}}).front();
}

std::optional<std::string> writeFileAtomically(const fs::path& path, const FilePieces& next) {
    return writeFilesAtomically({{path, {}, next}}).front();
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
