// A received log file's text, split into its lines. The bytes stay in the
// file's own encoding when that is UTF-8 or Windows-1252 (UTF-16 becomes
// UTF-8), so that a line of ASCII, as nearly every QSO line is, is read as
// it stands, and only the lines that are shown are decoded.
#pragma once

#include "core/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvist::committee {

class LogText {
  public:
    LogText() = default;
    // The encoding is told from the bytes: UTF-16 or UTF-8 after a
    // byte-order mark, UTF-8 when the bytes are UTF-8 and not plain ASCII,
    // else Windows-1252 (this program's own). CR LF, LF and CR each end a
    // line; a final line end starts no further line.
    explicit LogText(std::string bytes);
    // A file read again whose encoding is known: only its first `lines`
    // lines are found, and nothing else is looked at.
    LogText(std::string bytes, bool utf8, std::size_t lines);

    std::size_t lineCount() const { return starts_.size(); }
    // A line's bytes, without its line end.
    std::string_view bytesOf(std::size_t line) const {
        return std::string_view(bytes_).substr(starts_[line],
                                               (ends_[line] & ~kNotAscii) - starts_[line]);
    }
    // Whether a line is all ASCII, and so the same characters as its bytes.
    bool ascii(std::size_t line) const;
    // A line decoded.
    Text line(std::size_t line) const;
    // The whole text decoded, line ends as '\n' (a final one kept).
    Text text() const;

    // The bytes, UTF-8 or Windows-1252.
    const std::string& bytes() const { return bytes_; }
    bool utf8() const { return utf8_; }
    // The file was empty.
    bool empty() const { return empty_; }
    // Why the file is not a log (empty, binary, no log lines), or nothing
    // when it is one. NUL characters at the very end (left by some editors
    // and mail programs) do not count.
    std::optional<Text> notALog() const;

  private:
    std::string bytes_;
    bool utf8_ = false;
    bool empty_ = true;
    bool finalBreak_ = false;
    bool allAscii_ = true;
    std::size_t characters_ = 0; // as decoded
    std::size_t controls_ = 0;   // characters below 32 but tab, line ends, form feed, 0x1A
    bool innerNul_ = false;      // a NUL before the NULs at the end
    // Where each line begins and ends; a line with a byte of 128 or more
    // has kNotAscii added to its end. A log is at most a few megabytes.
    static constexpr std::uint32_t kNotAscii = 0x80000000u;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> ends_;
};

// Whether the bytes are UTF-8 through and through: every sequence whole,
// none longer than needed, no surrogates.
bool validUtf8(std::string_view bytes);

} // namespace kvist::committee
