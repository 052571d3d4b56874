#include "core/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
int syncFolderOf(const fs::path& target) {
    fs::path folder = target.parent_path();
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

std::optional<std::string> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    // A link stays a link: the file it names is replaced.
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::canonical(path, ec);
        if (ec)
            return ec.message();
    }
    NewFile f = createBeside(target);
    if (f.fd < 0)
        return reasonOf(f.error);
    auto fail = [&](int error) {
        if (f.fd >= 0)
            ::close(f.fd);
        ::unlink(f.path.c_str());
        return reasonOf(error);
    };
    // A file that is replaced keeps its permissions.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        if (::fchmod(f.fd, old.st_mode & 07777) != 0)
            return fail(errno);
    // Written until every byte is taken: a write that falls short (a full
    // disk) stops here with the system's reason.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (const int error = syncDescriptor(f.fd))
        return fail(error);
    const int closed = ::close(f.fd);
    f.fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(f.path.c_str(), target.c_str()) != 0)
        return fail(errno);
    if (const int error = syncFolderOf(target))
        return reasonOf(error);
    return std::nullopt;
}

} // namespace kvist
