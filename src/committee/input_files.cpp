/*
 * Turns the arguments of a run into a sorted list of files without repeats, and holds the steps
 * that read one file within a size limit, decode it and judge whether it is a log. expandInputs
 * leaves a path that is no folder unchecked, since readLimited finds out whether it can be opened.
 * notALog needs both the raw bytes and the text decodeReceivedLog made of them, so it comes last.
 * What is wrong with a file comes back as a Swedish reason, and no state is kept between calls.
 */
#include "committee/input_files.h"

#include "committee/station_log.h"
#include "core/log_file.h"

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

// The ending is lowered before it is compared, so "A.LOG" is taken, while a file named just ".log"
// is refused as hidden.
bool isLogName(const fs::path& name) {
    const std::string n = name.filename().string();
    if (n.empty() || n[0] == '.')
        return false;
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

// Whether the bytes are UTF-8 through and through: every sequence whole,
// none longer than needed, no surrogates.
bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // How many bytes must follow the first one. 0x80 to 0xBF can only continue a sequence, so
        // as a first byte they give -1, as do 0xF8 and above.
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        // A sequence cut off by the end of the bytes is refused here, which also keeps the loop
        // below inside the view.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size())
            return false;
        // Keeps the payload bits of the first byte. For C3 A5, extra is 1 and the mask 0x1F,
        // giving 3; the loop then makes (3 << 6) | 0x25 = 0xE5, "å".
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0 but takes two bytes, where the smallest allowed is 0x80, so it is
        // refused as longer than needed.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

Text fromUtf16(std::string_view bytes, bool bigEndian) {
    Text out;
    out.reserve(bytes.size() / 2);
    // Goes by whole pairs, so an odd last byte is dropped. The bytes 00 51 give "Q" when bigEndian
    // is true, and 51 00 when it is false.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    return out;
}

// Works in place: j never passes i, so no character is overwritten before it is read. A CR LF pair
// becomes one LF and a lone CR also becomes LF, so "a\r\nb" shrinks from four characters to three.
void foldLineEnds(Text& text) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            text[j++] = u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            text[j++] = text[i];
        }
    }
    text.resize(j);
}

} // namespace

Text decodeReceivedLog(std::string_view bytes) {
    auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    Text text;
    if (startsWith("\xEF\xBB\xBF")) {
        text = fromUtf8(bytes.substr(3));
    } else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF")) {
        text = fromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    } else {
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // Plain ASCII would pass as UTF-8 too, but is sent to decodeLogFile. Without a byte-order
        // mark, only valid bytes with something beyond ASCII count as UTF-8.
        if (ascii || !validUtf8(bytes))
            return decodeLogFile(bytes);
        text = fromUtf8(bytes);
    }
    foldLineEnds(text);
    return text;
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
        // A failed step sets ec and ends the listing. The files found until then are still added
        // below, together with a problem for the folder.
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            // The type check has its own error code, so that one entry whose type can't be read is
            // skipped without ending the whole listing.
            std::error_code typeError;
            if (isLogName(it->path()) && it->is_regular_file(typeError))
                found.push_back(it->path());
        }
        if (ec)
            problems.push_back(
                {pathText(path), pathText(lastPart(path)), u"mappen kan inte läsas"});
        else if (found.empty())
            problems.push_back({pathText(path), pathText(lastPart(path)),
                                u"mappen har inga loggar (*.log, *.cbr)"});
        for (const fs::path& p : found)
            addFile(p);
    }
    // Sorting comes before the removal of repeats, so which of two paths to one file is kept
    // depends on the names and not on the order of the arguments.
    std::stable_sort(files.begin(), files.end(), [](const InputFile& a, const InputFile& b) {
        return std::tie(a.fileName, a.shownPath) < std::tie(b.fileName, b.shownPath);
    });
    // The same file named twice (a folder and a file in it, say) counts once.
    std::set<fs::path> seen;
    // Links are resolved before comparing, so a link and its target count as one file. If that
    // fails, the path is compared as given. The set lives outside the lambda because erase_if may
    // copy the lambda, and the copies must share it.
    std::erase_if(files, [&](const InputFile& f) {
        std::error_code ec;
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
        // ENOTDIR means that something used as a folder in the path is not one, so the file can't
        // exist either.
        if (errno == ENOENT || errno == ENOTDIR)
            r.problem = u"finns inte";
        else if (errno == EACCES || errno == EPERM)
            r.problem = u"saknar rätt att läsa filen";
        else
            r.problem = u"kan inte öppnas";
        return r;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        r.problem = u"kan inte läsas";
        return r;
    }
    // The check is made on the open descriptor, so it holds for the very file that is read below,
    // even if the path is given to another file meanwhile.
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
    // Read no more than one byte past the limit, whatever the size said.
    r.bytes.resize(static_cast<std::size_t>(limit) + 1);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so it goes on until the end of the file or a
    // full buffer. A read broken off by a signal is tried again.
    while (got < r.bytes.size()) {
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
    // Reached when the file grew after fstat or its reported size was too low. With a limit of 100
    // the buffer holds 101 bytes, and a full buffer proves that the file is too large.
    if (got > limit) {
        tooLarge(got);
        return r;
    }
    r.bytes.resize(got);
    return r;
}

std::optional<Text> notALog(std::string_view bytes, const Text& text) {
    // A failed readLimited also leaves the bytes empty, so its problem must be looked at first, or
    // the reason given would be an empty file.
    if (bytes.empty())
        return Text(u"tom fil");
    // Text has no NUL characters and few control characters; tab, line
    // ends, form feed and a DOS end-of-file mark are fine.
    TextView body = text;
    while (!body.empty() && body.back() == u'\0')
        body.remove_suffix(1);
    std::size_t controls = 0;
    for (char16_t c : body) {
        if (c == 0)
            return Text(u"binär fil, inte en logg");
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f' && c != 0x1A)
            ++controls;
    }
    // More than one control character in twenty means binary. In 100 characters, 5 pass (100 > 100
    // is false) and 6 are refused (120 > 100).
    if (controls * 20 > body.size())
        return Text(u"binär fil, inte en logg");
    if (!looksLikeLog(text))
        return Text(u"inte en logg: ingen rad börjar med START-OF-LOG: eller QSO:");
    return std::nullopt;
}

} // namespace kvist::committee
