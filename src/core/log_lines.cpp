/*
 * Holds a log in memory as a vector of lines plus a flag for a line break after the last one, and
 * puts new QSO lines ahead of the end line. splitLines drops that final break, so setText records
 * it in finalBreak_ and text() adds it back. The flag is never true while there are no lines.
 */
#include "core/log_lines.h"

#include "core/log_format.h"

namespace kvist {

void appendQsoLine(LogLines& lines, const Text& qsoLine) {
    // Put in before it: one change, the end line itself untouched.
    if (lines.count() > 0 && lines.lastLine() == kEndOfLog) {
        lines.insert(lines.count() - 1, qsoLine);
    } else {
        lines.append(qsoLine);
    }
}

// lines_ is initialised first, so the flag tests the member: the parameter has been moved from.
VectorLines::VectorLines(std::vector<Text> lines, bool finalBreak)
    : lines_(std::move(lines)), finalBreak_(finalBreak && !lines_.empty()) {}

VectorLines VectorLines::fromText(const Text& text) {
    VectorLines v;
    v.setText(text);
    return v;
}

Text VectorLines::line(int i) const {
    if (i < 0 || i >= count())
        return {};
    return lines_[static_cast<std::size_t>(i)];
}

void VectorLines::replace(int i, const Text& text) {
    if (i >= 0 && i < count())
        lines_[static_cast<std::size_t>(i)] = text;
}

void VectorLines::remove(int i) {
    if (i >= 0 && i < count())
        lines_.erase(lines_.begin() + i);
    if (lines_.empty())
        finalBreak_ = false;
}

// i == count() is ignored, not treated as an append.
void VectorLines::insert(int i, const Text& text) {
    if (i >= 0 && i < count())
        lines_.insert(lines_.begin() + i, text);
}

void VectorLines::append(const Text& text) {
    lines_.push_back(text);
    // "a\n" plus "b" gives "a\nb": the old final break now separates the two.
    finalBreak_ = false;
}

void VectorLines::clear() {
    lines_.clear();
    finalBreak_ = false;
}

Text VectorLines::text() const {
    Text t = joinLines(lines_);
    if (finalBreak_)
        t.push_back(u'\n');
    return t;
}

void VectorLines::setText(const Text& text) {
    lines_ = splitLines(text);
    finalBreak_ = !text.empty() && text.back() == u'\n';
}

} // namespace kvist
