/*
 * Turns the arguments of a run into a sorted list of files, and reads one file into memory under a
 * size limit. The two steps split the errors between them: expandInputs reports only folders it
 * cannot list or that hold no logs, and passes a missing file on as if it were there, so that
 * readLimited can say why it does not open. The bytes read are then decoded or refused through
 * LogText.
 */
#include "committee/input_files.h"

#include "committee/log_text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kvist::committee {

namespace fs = std::filesystem;

namespace {

bool isLogName(const fs::path& name) {
    const std::string n = name.filename().string();
    // A leading dot hides a file, so ".log" alone is refused here.
    if (n.empty() || n[0] == '.')
        return false;
    // Only the last extension counts, with its dot: "SM.LOG" gives ".log" and is taken,
    // "sm.log.bak" gives ".bak" and is not.
    std::string ext = name.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".log" || ext == ".cbr";
}

// Closes the file on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

Text decodeReceivedLog(std::string_view bytes) {
    return LogText(std::string(bytes)).text();
}

Text pathText(const fs::path& path) {
    return fromUtf8(path.string());
}

fs::path lastPart(const fs::path& path) {
    // "logs/" names the folder "logs".
    return path.has_filename() ? path.filename() : path.parent_path().filename();
}

std::vector<InputFile> expandInputs(const std::vector<std::string>& arguments,
                                    std::vector<FileProblem>& problems) {
    std::vector<InputFile> files;
    auto addFile = [&](const fs::path& p) {
        files.push_back({p, pathText(p), pathText(lastPart(p))});
    };
    for (const std::string& argument : arguments) {
        const fs::path path(argument);
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            addFile(path); // reading it tells what is wrong, if anything
            continue;
        }
        std::vector<fs::path> found;
        fs::directory_iterator it(path, ec);
        // After a failed open or step `ec` is set and ends the loop; it is tested first for that
        // reason.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            // The type check has its own error code, so an entry that cannot be examined is
            // skipped without ending the listing.
            if (isLogName(it->path()) && it->is_regular_file(typeError))
                found.push_back(it->path());
        }
        // A listing that fails midway is reported, yet the files found before the failure are
        // still added below.
        if (ec)
            problems.push_back(
                {pathText(path), pathText(lastPart(path)), u"mappen kan inte läsas"});
        else if (found.empty())
            problems.push_back({pathText(path), pathText(lastPart(path)),
                                u"mappen har inga loggar (*.log, *.cbr)"});
        for (const fs::path& p : found)
            addFile(p);
    }
    // Sorting comes before the duplicates are dropped, so the spelling that sorts first is kept,
    // whatever the order of the arguments: of "b/x.log" and "./b/x.log" the second stays.
    std::stable_sort(files.begin(), files.end(), [](const InputFile& a, const InputFile& b) {
        return std::tie(a.fileName, a.shownPath) < std::tie(b.fileName, b.shownPath);
    });
    // The same file named twice (a folder and a file in it, say) counts once;
    // a single folder names each of its files once.
    if (arguments.size() == 1)
        return files;
    std::set<fs::path> seen;
    std::erase_if(files, [&](const InputFile& f) {
        std::error_code ec;
        // Resolves links and dots, also for a path that does not exist; if that fails, the path as
        // given is the key.
        const fs::path canonical = fs::weakly_canonical(f.path, ec);
        return !seen.insert(ec ? f.path : canonical).second;
    });
    return files;
}

ReadResult readLimited(const fs::path& path, std::uintmax_t limit) {
    ReadResult r;
    // Without blocking, so that a pipe or a device is refused, not waited on.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            r.problem = u"finns inte";
        else if (errno == EACCES || errno == EPERM)
            r.problem = u"saknar rätt att läsa filen";
        else
            r.problem = u"kan inte öppnas";
        return r;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file examined is the one read even if the
    // name is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) {
        r.problem = u"kan inte läsas";
        return r;
    }
    // Set before the checks below, so a refused file has its identity too. The size is the one
    // before reading, not the count of bytes read.
    r.identity = {
        static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
        static_cast<std::uintmax_t>(info.st_size),
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
    if (!S_ISREG(info.st_mode)) {
        r.problem = S_ISDIR(info.st_mode) ? Text(u"är en mapp") : Text(u"är inte en vanlig fil");
        return r;
    }
    auto tooLarge = [&](std::uintmax_t size) {
        r.bytes.clear();
        r.problem = u"för stor för en logg (" + toText(static_cast<long long>(size)) +
                    u" byte, högst " + toText(static_cast<long long>(limit)) + u")";
    };
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        tooLarge(static_cast<std::uintmax_t>(info.st_size));
        return r;
    }
    // As many bytes as the size says and one more, to see a file that grew;
    // never more than one byte past the limit.
    r.bytes.resize(static_cast<std::size_t>(
        std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), limit) + 1));
    std::size_t got = 0;
    while (true) {
        // A full buffer must grow before the next read, since a read of no bytes would return 0
        // and look like the end. A file with size 0 that still gives bytes grows the buffer 1, 3,
        // 7 and so on, up to limit + 1.
        if (got == r.bytes.size()) {
            if (got > limit)
                break;
            r.bytes.resize(std::min<std::size_t>(2 * got + 1, static_cast<std::size_t>(limit) + 1));
        }
        const ssize_t n = ::read(file.fd, r.bytes.data() + got, r.bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            r.bytes.clear();
            r.problem = u"kan inte läsas";
            return r;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) {
        // Reading stopped one byte past the limit, so the size told here is limit + 1.
        tooLarge(got);
        return r;
    }
    // Cuts off the spare room, at least the one extra byte.
    r.bytes.resize(got);
    return r;
}

std::optional<Text> notALog(std::string_view bytes, const Text&) {
    return LogText(std::string(bytes)).notALog();
}

} // namespace kvist::committee
