#include "entry/log_index_follower.h"

#include "platform/log_document.h"
#include "platform/qt_text.h"

namespace kvist {

LogIndexFollower::LogIndexFollower(LogDocument& log, QObject* parent) : QObject(parent), log_(log) {
    readAll();
    connect(&log_, &LogDocument::changedAt, this, &LogIndexFollower::changed);
}

void LogIndexFollower::readAll() {
    const int count = log_.blockCount();
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        lines.push_back(fromQ(log_.blockText(n)));
    index_.replaceLines(0, index_.lineCount(), lines);
}

// The blocks before `position` and after the changed ones are as they were,
// so the changed lines are those from the block of `position` to the block
// of its end, and the count of blocks tells how many stood there before.
void LogIndexFollower::changed(int position, int, int added) {
    const int first = log_.blockAt(position);
    if (first < 0) {
        readAll();
        return;
    }
    const long long blocks = log_.blockCount();
    int last = log_.blockAt(position + added);
    if (last < 0)
        last = static_cast<int>(blocks) - 1;
    const long long delta = blocks - static_cast<long long>(index_.lineCount());
    const long long from = first;
    const long long to = last; // inclusive, in the new text
    const long long removed = to - from + 1 - delta;
    if (removed < 0 || from + removed > static_cast<long long>(index_.lineCount())) {
        readAll();
        return;
    }
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(to - from + 1));
    for (int n = first; n <= last; ++n)
        lines.push_back(fromQ(log_.blockText(n)));
    index_.replaceLines(static_cast<std::size_t>(from), static_cast<std::size_t>(removed), lines);
}

} // namespace kvist
