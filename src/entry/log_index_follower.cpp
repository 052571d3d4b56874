#include "entry/log_index_follower.h"

#include "platform/qt_text.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kvist {

LogIndexFollower::LogIndexFollower(QTextDocument* document, QObject* parent)
    : QObject(parent), document_(document) {
    readAll();
    connect(document_, &QTextDocument::contentsChange, this, &LogIndexFollower::changed);
}

void LogIndexFollower::readAll() {
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(document_->blockCount()));
    for (QTextBlock b = document_->begin(); b.isValid(); b = b.next())
        lines.push_back(fromQ(b.text()));
    index_.replaceLines(0, index_.lineCount(), lines);
}

// The blocks before `position` and after the changed ones are as they were,
// so the changed lines are those from the block of `position` to the block
// of its end, and the count of blocks tells how many stood there before.
void LogIndexFollower::changed(int position, int, int added) {
    const QTextBlock first = document_->findBlock(position);
    QTextBlock last = document_->findBlock(position + added);
    if (!last.isValid())
        last = document_->lastBlock();
    if (!first.isValid()) {
        readAll();
        return;
    }
    const long long blocks = document_->blockCount();
    const long long delta = blocks - static_cast<long long>(index_.lineCount());
    const long long from = first.blockNumber();
    const long long to = last.blockNumber(); // inclusive, in the new text
    const long long removed = to - from + 1 - delta;
    if (removed < 0 || from + removed > static_cast<long long>(index_.lineCount())) {
        readAll();
        return;
    }
    std::vector<Text> lines;
    lines.reserve(static_cast<std::size_t>(to - from + 1));
    for (QTextBlock b = first; b.isValid() && b.blockNumber() <= to; b = b.next())
        lines.push_back(fromQ(b.text()));
    index_.replaceLines(static_cast<std::size_t>(from), static_cast<std::size_t>(removed), lines);
}

} // namespace kvist
