#include "entry/log_index_follower.h"

#include "platform/log_document.h"
#include "platform/qt_text.h"

#include <QTimer>

#include <algorithm>

namespace kvist {

LogIndexFollower::LogIndexFollower(LogDocument& log, QObject* parent) : QObject(parent), log_(log) {
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { catchUp(); });
    readAll();
    connect(&log_, &LogDocument::changedAt, this,
            [this](int position, int, int added) { changed(position, added); });
}

const LogCallIndex& LogIndexFollower::index() const {
    catchUp();
    return index_;
}

void LogIndexFollower::readAll() const {
    const int count = log_.blockCount();
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        lines.push_back(fromQ(log_.blockText(n)));
    index_.replaceLines(0, index_.lineCount(), std::move(lines));
}

// The blocks before `position` and after the changed ones are as they were.
// A later change before an earlier one leaves the blocks after both as they
// were, counted from the end; one after it leaves those before both.
void LogIndexFollower::changed(int position, int added) {
    const int first = log_.blockAt(position);
    if (first < 0) {
        lost_ = true;
    } else {
        const int blocks = log_.blockCount();
        int last = log_.blockAt(position + added);
        if (last < 0)
            last = blocks - 1;
        firstChanged_ = std::min(firstChanged_, first);
        unchangedAtEnd_ = std::min(unchangedAtEnd_, blocks - 1 - last);
    }
    if (!timer_->isActive())
        timer_->start();
}

void LogIndexFollower::catchUp() const {
    if (!lost_ && firstChanged_ == INT_MAX)
        return;
    const long long from = firstChanged_;
    const long long blocks = log_.blockCount();
    const long long to = blocks - unchangedAtEnd_; // past the last changed block
    const long long removed = static_cast<long long>(index_.lineCount()) - unchangedAtEnd_ - from;
    const bool placed = !lost_ && from <= to && removed >= 0;
    lost_ = false;
    firstChanged_ = INT_MAX;
    unchangedAtEnd_ = INT_MAX;
    timer_->stop();
    if (!placed) {
        readAll();
        return;
    }
    if (to - from == removed) {
        // Line for line (a Replace All, typing in a line): each taken in as
        // it is read, so that the changed lines are never all copied at once.
        auto n = static_cast<std::size_t>(from);
        log_.forEachBlock([&](int, const QString& line) { index_.replaceLine(n++, fromQ(line)); },
                          static_cast<int>(from), static_cast<int>(to));
        return;
    }
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(to - from));
    for (long long n = from; n < to; ++n)
        lines.push_back(fromQ(log_.blockText(static_cast<int>(n))));
    index_.replaceLines(static_cast<std::size_t>(from), static_cast<std::size_t>(removed),
                        std::move(lines));
}

} // namespace kvist
