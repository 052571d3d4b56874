// Writing a whole file so that it is either all there or not changed at all.
// The bytes go to a new file beside the target, which is synced to the disk
// and then takes the target's name; the folder is synced after that. So a
// crash or a full disk never leaves half a file, and a file written survives
// a power cut once the write has returned.
#pragma once

#include <filesystem>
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

// Many files written as above, with one flush of the disk for all of them
// before any takes its name (a run of the committee's check writes a
// thousand). Each file's reason, or nothing, in the order given.
struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};
std::vector<std::optional<std::string>> writeFilesAtomically(const std::vector<FileToWrite>& files);

} // namespace kvist
