// The log text as lines. The log view is the only copy of the log; the core
// reads and changes it through this interface, the window layer implements it
// on top of the editor, and tests use VectorLines.
#pragma once

#include "core/text.h"

#include <vector>

namespace kvist {

class LogLines {
  public:
    virtual ~LogLines() = default;

    // Number of lines. An empty line after a final line break does not count.
    virtual int count() const = 0;
    // Line i, 0-based (line 0 is the first line of the log). Out of range: "".
    virtual Text line(int i) const = 0;
    virtual void replace(int i, const Text& text) = 0;
    virtual void remove(int i) = 0;
    // Puts a new line before line i (0 <= i < count()).
    virtual void insert(int i, const Text& text) = 0;
    // Adds a new last line after whatever the text holds.
    virtual void append(const Text& text) = 0;
    virtual void clear() = 0;
    // The whole text, lines separated by '\n'; it ends in '\n' exactly when
    // the log text ends in a line break.
    virtual Text text() const = 0;
    virtual void setText(const Text& text) = 0;

    // The last line, or "" for an empty log.
    Text lastLine() const { return count() > 0 ? line(count() - 1) : Text(); }

    // The lines as they hold them, when they hold them as text
    // (VectorLines): read without a copy. Null otherwise.
    virtual const std::vector<Text>* held() const { return nullptr; }
};

// Reads lines without a copy where the lines allow it, else into a buffer of
// its own. The view it gives stays good until the next read but one, so that
// a reader can hold on to the line before.
class LineReader {
  public:
    explicit LineReader(const LogLines& lines) : lines_(lines), held_(lines.held()) {}
    TextView operator()(int i) {
        if (held_)
            return i >= 0 && static_cast<std::size_t>(i) < held_->size()
                       ? TextView((*held_)[static_cast<std::size_t>(i)])
                       : TextView();
        Text& buffer = buffers_[next_];
        next_ ^= 1;
        buffer = lines_.line(i);
        return buffer;
    }

  private:
    const LogLines& lines_;
    const std::vector<Text>* held_;
    Text buffers_[2];
    int next_ = 0;
};

// Adds a QSO line as the log's last QSO: before a last line that is exactly
// "END-OF-LOG:" (a save left it there), so that the log still ends with it;
// otherwise as the new last line.
void appendQsoLine(LogLines& lines, const Text& qsoLine);

// Lines in memory, with the same rules as the editor.
class VectorLines : public LogLines {
  public:
    VectorLines() = default;
    explicit VectorLines(std::vector<Text> lines, bool finalBreak = false);
    static VectorLines fromText(const Text& text);

    int count() const override { return static_cast<int>(lines_.size()); }
    Text line(int i) const override;
    void replace(int i, const Text& text) override;
    void remove(int i) override;
    void insert(int i, const Text& text) override;
    void append(const Text& text) override;
    void clear() override;
    Text text() const override;
    void setText(const Text& text) override;

    const std::vector<Text>& lines() const { return lines_; }
    const std::vector<Text>* held() const override { return &lines_; }

  private:
    std::vector<Text> lines_;
    bool finalBreak_ = false;
};

} // namespace kvist
