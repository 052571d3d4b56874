#include "check/hand_edit_marks.h"

#include "check/log_check.h"
#include "check/text_search.h"
#include "core/log_format.h"
#include "entry/entry_row.h"
#include "platform/log_document.h"
#include "platform/qt_text.h"

namespace kvist {

namespace {

// Where the first "CONTEST:" of `line` is, or npos.
std::size_t contestTagIn(const QString& line) {
    return findIn(TextView(reinterpret_cast<const char16_t*>(line.utf16()),
                           static_cast<std::size_t>(line.size())),
                  kContestTag);
}

} // namespace

HandEditMarks::HandEditMarks(LogDocument& log, const EntryRow& entry, QObject* parent)
    : QObject(parent), log_(log), entry_(entry) {
    lines_ = log_.blockCount();
    findContestFrom(0);
    log_.setLineJudge([this](const QString& line, int number) -> std::optional<LineMark> {
        const Text text = fromQ(line);
        if (!isQsoLine(text))
            return std::nullopt;
        const std::optional<QsoLineJudgement> j =
            judgeQsoLine(text, number, fromQ(expectedMode_), fromQ(entry_.ownCall()));
        if (!j)
            return std::nullopt;
        return LineMark{static_cast<int>(j->column), static_cast<int>(j->length), toQ(j->message)};
    });
    connect(&log_, &LogDocument::changedAt, this, &HandEditMarks::followContest);
    connect(&entry, &EntryRow::ownCallChanged, &log_, &LogDocument::rejudgeLines);
}

void HandEditMarks::followContest(int position, int /*removed*/, int added) {
    const int count = log_.blockCount();
    const int delta = count - lines_;
    lines_ = count;
    const int first = std::max(0, log_.blockAt(position));
    int last = log_.blockAt(position + added);
    if (last < 0)
        last = count - 1;
    // Before the change: the first contest line stays where it is.
    if (contestLine_ >= 0 && contestLine_ < first)
        return;
    // After the lines that changed, it only moved; one of them may now come
    // before it. Within them (or with none at all) only they are looked at,
    // unless the contest line itself was changed away.
    const bool contestChanged = contestLine_ >= 0 && contestLine_ <= last - delta;
    if (contestLine_ > last - delta)
        contestLine_ += delta;
    for (int n = first; n <= last; ++n) {
        if (contestTagIn(log_.blockText(n)) != TextView::npos) {
            contestLine_ = n;
            findContestFrom(n);
            return;
        }
    }
    if (contestChanged)
        findContestFrom(last + 1);
}

void HandEditMarks::findContestFrom(int first) {
    const int count = log_.blockCount();
    for (int n = first; n < count; ++n) {
        const QString line = log_.blockText(n);
        const std::size_t at = contestTagIn(line);
        if (at == TextView::npos)
            continue;
        contestLine_ = n;
        setExpectedMode(
            toQ(expectedModeOf(headerWord(fromQ(line), at + TextView(kContestTag).size()))));
        return;
    }
    contestLine_ = -1;
    setExpectedMode(QString());
}

void HandEditMarks::setExpectedMode(const QString& mode) {
    if (mode == expectedMode_)
        return;
    expectedMode_ = mode;
    log_.rejudgeLines();
}

} // namespace kvist
