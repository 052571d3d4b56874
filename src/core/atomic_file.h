// Writing a whole file so that it is either all there or not changed at all.
// The bytes go to a new file beside the target, which is synced to the disk
// and then takes the target's name; the folder is synced after that. So a
// crash or a full disk never leaves half a file, and a file written survives
// a power cut once the write has returned.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvist {

// Writes `bytes` as the file `target`, keeping the permissions of a file
// that is replaced (through a link, the file the link names). Returns nothing when the file is
// written and on the disk, else the system's reason ("No space left on device"); then the target is
// as it was and no file of the write is left behind.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               std::string_view bytes);
// The same with the bytes made piece by piece, so that a long file never
// stands whole in memory: `next` puts the next piece into its argument and
// returns false when there is none left.
using FilePieces = std::function<bool(std::string& piece)>;
std::optional<std::string> writeFileAtomically(const std::filesystem::path& target,
                                               const FilePieces& next);

// Many files written as above, with one flush of the disk for all of them
// before any takes its name (a run of the committee's check writes a
// thousand). Each file's reason, or nothing, in the order given.
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
    FilePieces pieces = {}; // when set, the bytes instead of `bytes`
};
std::vector<std::optional<std::string>> writeFilesAtomically(const std::vector<FileToWrite>& files);

// A file as it was when the program last wrote it: the same file (device and
// inode) with the same size and time of change is still what was written.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the regular file at `path` now; nothing when there is none.
std::optional<FileStamp> stampOf(const std::filesystem::path& path);

// A write in place at the end of a file that grows by it (the backup's next
// QSO): `bytes` go into the file `path` from byte `offset` on, the file ends
// where they end, and its data is on the disk (fdatasync) before this
// returns. The bytes before `offset` are never touched, so a power cut
// during the write can spoil only what stands from `offset` on.
struct TailWrite {
    enum class Outcome {
        Written,    // `stamp` is the file's new stamp
        NotTheFile, // the file is no longer as `expected` stamps it: nothing written
        Failed,     // `reason` is the system's; the file may hold part of the bytes
    };
    Outcome outcome = Outcome::Failed;
    FileStamp stamp;
    std::string reason;
};
TailWrite writeFileTail(const std::filesystem::path& path, const FileStamp& expected,
                        std::uint64_t offset, std::string_view bytes);

} // namespace kvist
