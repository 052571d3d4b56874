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
// before any takes its name (a run of the committee's check writes ten
// thousand). Each file is closed as soon as it is written, so that only one
// is open at a time whatever their number. Each file's reason, or nothing,
// in the order given.
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};
std::vector<std::optional<std::string>> writeFilesAtomically(const std::vector<FileToWrite>& files);

// The same, one file after the other: each written beside its target and
// closed at once, whole or in pieces; then commit() flushes them all to the
// disk and gives each its name. Files not committed are removed.
class AtomicFileBatch {
  public:
    AtomicFileBatch() = default;
    AtomicFileBatch(const AtomicFileBatch&) = delete;
    AtomicFileBatch& operator=(const AtomicFileBatch&) = delete;
    ~AtomicFileBatch();

    // A whole file. With `keepSame`, a target that already holds exactly
    // these bytes is left as it is (nothing is written; it is already on
    // the disk). The system's reason when the file could not be written.
    std::optional<std::string> add(const std::filesystem::path& target, std::string_view bytes,
                                   bool keepSame = false);

    // A file in pieces: begin, write any number of times, then end, which
    // gives the reason when some piece could not be written. With
    // `keepSame`, the pieces are first compared with the target, and only
    // once they differ from it is anything written.
    void begin(const std::filesystem::path& target, bool keepSame = false);
    void write(std::string_view bytes);
    std::optional<std::string> end();

    // Files for a folder that does not exist yet, or is empty: they are
    // written under their own names into a new folder beside it, which
    // takes the folder's name at commit, so that all of them appear at once
    // with one rename instead of one each. False, and nothing changes, when
    // the folder holds something already (or is a link): its files are then
    // written one by one as above.
    bool stageFolder(const std::filesystem::path& folder);

    // Every file written is flushed to the disk (one flush per file system)
    // and takes its name; each folder is flushed after. The files that
    // failed on the way, each by its number: the files are numbered from 0
    // in the order add() and begin() were called.
    struct Failure {
        std::size_t file;
        std::filesystem::path target;
        std::string reason;
    };
    std::vector<Failure> commit();

  private:
    struct Written {
        std::filesystem::path temporary;
        std::filesystem::path target;
        std::size_t file = 0;
        bool staged = false; // in the staged folder, under its own name
    };
    std::vector<Written> written_;
    std::size_t files_ = 0;
    // Starts writing the current file: its first `compared` bytes are the
    // old target's.
    void startWriting();
    // Gives the staged folder its name; the reason when it cannot.
    int commitStagedFolder();
    void removeStagedFolder();

    // The folder staged, and the new folder its files are written into.
    std::filesystem::path stagedFolder_;
    std::filesystem::path staging_;
    // The target was looked for and is not there: no old file to follow
    // or take the permissions of.
    bool targetMissing_ = false;

    // The file being written in pieces.
    int fd_ = -1;
    Written current_;
    int error_ = 0;
    std::string message_;
    // While the pieces are the same as the old target's: the old target
    // open for reading, and how many bytes of it were the same.
    int same_ = -1;
    std::uintmax_t sameSize_ = 0;
    std::uintmax_t compared_ = 0;
    std::filesystem::path target_;
    std::string compareBuffer_;
};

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
