// Finding and reading the files a run is given. Files come from outside: a
// file is looked at before it is read, read no further than a log can reach,
// and refused with its name and the reason when it is not a log.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvist::committee {

// A log of the test has a few hundred QSO lines of under 100 bytes; a file
// larger than this is not one.
inline constexpr std::uintmax_t kMaxLogBytes = 1024 * 1024;

struct InputFile {
    std::filesystem::path path;
    Text shownPath; // as the user named it
    Text fileName;  // the last part alone
};

struct FileProblem {
    Text path;     // as the user named it
    Text fileName; // the last part alone
    Text reason;
};

// The files the arguments name: a file as it is, a folder's "*.log" and
// "*.cbr" files (any case, no hidden ones, not in subfolders). All sorted by
// file name; a file named twice is taken once. What cannot be found or
// listed goes to `problems`.
std::vector<InputFile> expandInputs(const std::vector<std::string>& arguments,
                                    std::vector<FileProblem>& problems);

// Which file, and which version of it, was read: a file read again is the
// same when all of these are.
struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    long long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The bytes of a regular file of at most `limit` bytes, or why not.
struct ReadResult {
    std::string bytes;
    std::optional<Text> problem;
    FileIdentity identity;
};
ReadResult readLimited(const std::filesystem::path& path, std::uintmax_t limit = kMaxLogBytes);

// A log file's bytes as text, with its line ends (CR LF, LF or CR) as LF.
// The encoding is told from the bytes: UTF-16 or UTF-8 after a byte-order
// mark, UTF-8 when the bytes are UTF-8 and not plain ASCII, else
// Windows-1252 (this program's own).
Text decodeReceivedLog(std::string_view bytes);

// Why bytes that were read are not a log (empty, binary, no log lines), or
// nothing when they are one. `text` is the bytes decoded. NUL characters at
// the very end (left by some editors and mail programs) do not count.
std::optional<Text> notALog(std::string_view bytes, const Text& text);

// A path as text: UTF-8, with what is not UTF-8 shown as U+FFFD.
Text pathText(const std::filesystem::path& path);
// The file or folder a path names, without the folders above it.
std::filesystem::path lastPart(const std::filesystem::path& path);

} // namespace kvist::committee
