#include "platform/line_marks.h"

#include <QTextBlock>
#include <QTextBlockUserData>

namespace kvist {

namespace {

// What a block was last judged as, and on what: its text's revision, its
// place and the judge's grounds.
class JudgedLine : public QTextBlockUserData {
  public:
    int revision = -1;
    int number = -1;
    unsigned generation = 0;
    std::optional<LineMark> mark;
};

} // namespace

void LineMarks::setJudge(LineJudge judge) {
    judge_ = std::move(judge);
    rejudge();
}

void LineMarks::rejudge() {
    ++generation_;
}

std::optional<LineMark> LineMarks::markOf(const QTextBlock& block) {
    if (!judge_ || !block.isValid())
        return std::nullopt;
    auto* judged = static_cast<JudgedLine*>(block.userData());
    if (judged && judged->revision == block.revision() && judged->number == block.blockNumber() &&
        judged->generation == generation_)
        return judged->mark;
    if (!judged) {
        judged = new JudgedLine;
        QTextBlock(block).setUserData(judged); // the block owns it
    }
    judged->revision = block.revision();
    judged->number = block.blockNumber();
    judged->generation = generation_;
    judged->mark = judge_(block.text(), block.blockNumber());
    ++judged_;
    return judged->mark;
}

} // namespace kvist
