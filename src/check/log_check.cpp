#include "check/log_check.h"

#include "check/text_search.h"
#include "core/calendar.h"
#include "core/log_format.h"

#include <algorithm>

namespace kvist {

namespace {

// A log shorter than this is not worth checking: it cannot hold a header.
constexpr int kMinLines = 10;
// The check looks for the first QSO line from this 0-based line on, below
// the header lines every log has; the score starts higher up.
constexpr int kCheckFirstQsoLine = 5;
// The blanks between each serial number and the locator after it.
constexpr Column kSentNumberGap{written(QsoField::SentNumber).end(), 1};
constexpr Column kReceivedNumberGap{written(QsoField::ReceivedNumber).end(), 1};
// How far headerWord looks from its start.
constexpr std::size_t kHeaderWordWindow = 90;

int twoDigits(TextView t, std::size_t at) {
    return (t[at] - u'0') * 10 + (t[at + 1] - u'0');
}

Text quoted(TextView before, TextView value, TextView after) {
    Text t;
    t.reserve(before.size() + value.size() + after.size() + 2);
    t += before;
    t += u'"';
    t += value;
    t += u'"';
    t += after;
    return t;
}

} // namespace

Text headerWord(TextView text, std::size_t pos) {
    if (pos >= text.size())
        return {};
    const std::size_t end = std::min(text.size(), pos + kHeaderWordWindow);
    std::size_t i = pos;
    while (i < end && text[i] == u' ')
        ++i;
    const std::size_t first = i;
    while (i < end && text[i] > u' ')
        ++i;
    return Text(text.substr(first, i - first));
}

bool checkFrequency(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const TextView digits = text.substr(i);
    // Longer than any band's kHz: no band, and no overflow.
    if (digits.empty() || digits.size() > 6 || !allDigits(digits))
        return false;
    long long value = 0;
    for (char16_t c : digits)
        value = value * 10 + (c - u'0');
    return contestRules().bandOfKHz(value) != nullptr;
}

bool checkDate(TextView text) {
    const std::optional<CalendarDate> d = readIsoDate(text);
    if (!d || d->year < 2000 || d->year > 2099 || d->month < 1 || d->month > 12)
        return false;
    return d->day >= 1 && d->day <= daysInMonth(d->year, d->month);
}

bool checkTime(TextView text) {
    if (text.size() != 4 || !allDigits(text))
        return false;
    return twoDigits(text, 0) <= 23 && twoDigits(text, 2) <= 59;
}

bool checkReport(TextView text, Mode mode) {
    // The phone report leaves the third column blank.
    return contestRules().reportOk(mode, trimSpacesView(text));
}

bool checkNumber(TextView text) {
    return contestRules().numberOk(trimSpacesView(text));
}

bool checkLocator(TextView text) {
    // The own locator is blank-filled to its columns; a received one ends
    // the line.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return contestRules().locatorOk(text.substr(0, end));
}

bool checkCall(TextView text) {
    return contestRules().callOk(trimSpacesView(text));
}

namespace {

// The first fault of one QSO line, if any.
struct LineFault {
    int line = 0;
    Text message;
    std::optional<TextSelection> selection;
    // A missing separator: its 1-based column (nothing is selected then).
    int separatorColumn = 0;
};

std::optional<LineFault> checkQsoLine(TextView line, std::size_t lineStart, int index,
                                      TextView expectedMode, TextView ownCall) {
    // A failed field: its message, and the field of this very line to select
    // (or the end of the line when the line stops short of it).
    auto at = [&](QsoField f) { return fieldOf(line, checked(f)); };
    auto fault = [&](QsoField f, TextView before, TextView after) {
        const Column c = checked(f);
        const TextView value = fieldOf(line, c);
        LineFault lf{index, quoted(before, value, after), {}};
        if (value.empty())
            lf.selection = TextSelection{lineStart + line.size(), 0};
        else
            lf.selection =
                TextSelection{lineStart + static_cast<std::size_t>(c.first) - 1, value.size()};
        return lf;
    };
    auto separator = [&](Column gap) {
        const Text before = u"Fel i rad " + toText(index + 1) + u", ";
        return LineFault{
            index, quoted(before, fieldOf(line, gap), u" mellanslag saknas"), {}, gap.first};
    };

    using F = QsoField;
    const ContestRules& rules = contestRules();
    const TextView mode = at(F::Mode);
    // Only the mode columns' own names; another program's ("SSB") is none.
    const ModeRule* modeRule = rules.modeOfField(mode);
    if (!checkFrequency(at(F::Band)))
        return fault(F::Band, u"Fel frekvens:, ", u" ");
    if (!modeRule || modeRule->field != mode)
        return fault(F::Mode, u"Fel Mode:, ",
                     u" ska vara \"" + Text(rules.modes[0].field) + u"\"/\"" +
                         Text(rules.modes[1].field) + u"\"");
    if (mode != expectedMode)
        return fault(F::Mode, u"Fel i Mode:, ", u" borde vara \"" + Text(expectedMode) + u"\"?");
    if (!checkDate(at(F::Date)))
        return fault(F::Date, u"Fel i datum:, ", u" skall vara typ \"2007-01-14\"");
    if (!checkTime(at(F::Time)))
        return fault(F::Time, u"Fel i Tid:, ", u" skall vara typ 1624");
    if (trimSpacesView(at(F::OwnCall)) != ownCall)
        return fault(F::OwnCall, u"Felaktigt Call:, ", u" ");
    if (!checkReport(at(F::SentReport), modeRule->mode))
        return fault(F::SentReport, u"Fel i RS(T):, ", u" ");
    if (!checkNumber(at(F::SentNumber)))
        return fault(F::SentNumber, u"Fel i meddelandet:, ", u" ");
    if (!checkLocator(at(F::OwnLocator)))
        return fault(F::OwnLocator, u"Fel i Egen FG:, ", u" ");
    if (!checkCall(at(F::Call)))
        return fault(F::Call, u"Fel i körd station:, ", u" Felaktig anropssignal");
    if (!checkReport(at(F::ReceivedReport), modeRule->mode))
        return fault(F::ReceivedReport, u"Fel i mottagen raport:, ", u" ");
    if (!checkNumber(at(F::ReceivedNumber)))
        return fault(F::ReceivedNumber, u"Fel i mottaget meddelande:, ", u" ");
    if (!checkLocator(at(F::ReceivedLocator)))
        return fault(F::ReceivedLocator, u"Fel i mottagen FG:, ", u" ");
    if (fieldOf(line, kReceivedNumberGap) != u" ")
        return separator(kReceivedNumberGap);
    if (fieldOf(line, kSentNumberGap) != u" ")
        return separator(kSentNumberGap);
    return std::nullopt;
}

// The mode the QSO lines must have, from the CONTEST: word.
Text modeOfContest(TextView contestWord) {
    const ModeRule* m = contestRules().modeOfContest(contestWord);
    return m ? Text(m->field) : Text();
}

// A header keyword: whether and where it first occurs, and the word after it.
struct Keyword {
    explicit Keyword(TextView t) : tag(t) {}
    TextView tag;
    bool found = false;
    Text word;
};

// The header keywords the check looks for, each first found.
struct HeaderKeywords {
    Keyword callsign{kCallsignTag};
    Keyword category{kCategoryTag};
    Keyword contest{kContestTag};
    Keyword name{kNameTag};
    Keyword address{kAddressTag};
};

// The messages in the order the user sees them: the first line, the
// keywords missing or wrong, then the first faulty QSO line.
void addMessages(CheckOutcome& out, bool firstLineOk, const HeaderKeywords& k,
                 std::optional<LineFault> fault) {
    using Kind = CheckMessage::Kind;
    auto error = [&](Text t) { out.messages.push_back({Kind::Error, std::move(t)}); };
    auto warning = [&](Text t) { out.messages.push_back({Kind::Warning, std::move(t)}); };
    if (!firstLineOk)
        error(u"START-OF-LOG: 2.0 saknas eller är felaktig");
    out.greetingAfter = out.messages.size();
    if (!k.callsign.found)
        warning(u"No \"CALLSIGN:\"");
    if (!k.category.found)
        warning(u"No \"CATEGORY:\"");
    if (!k.contest.found)
        warning(u"No \"CONTEST:\"");
    if (!k.name.found)
        warning(u"No \"NAME:\"");
    if (!k.address.found)
        warning(u"Missing \"ADDRESS:\" keyword");
    if (k.callsign.found && k.callsign.word.size() < contestRules().callMinLength)
        error(u"Error in CALLSIGN:" + k.callsign.word);
    const ContestRules& rules = contestRules();
    if (k.category.found && !rules.categoryWordOk(k.category.word))
        error(quoted(u"Fel i CATEGORY:, ", k.category.word,
                     u" Ändra till tex \"" + Text(rules.categories[0]) + u"\""));
    if (k.contest.found && !rules.modeOfContest(k.contest.word))
        error(quoted(u"Fel i CONTEST:, ", k.contest.word, u"  Namnet är fel"));
    if (k.address.found && k.address.word.size() < 2)
        warning(u"Kolla ADDRESS:");
    if (fault) {
        error(std::move(fault->message));
        out.selection = fault->selection;
        out.faultyLine = fault->line;
    }
}

} // namespace

CheckOutcome checkLog(const LogLines& lines, TextView ownCall) {
    CheckOutcome out;
    const int count = lines.count();
    if (count < kMinLines)
        return out;
    out.examined = true;

    // One pass over the lines, each fetched once. The whole text is never
    // built: every keyword and word lies within one line, and positions in
    // the text are the line starts added up.
    HeaderKeywords keywords;
    Keyword* const each[] = {&keywords.callsign, &keywords.category, &keywords.contest,
                             &keywords.name, &keywords.address};
    const Keyword& contest = keywords.contest;
    bool firstLineOk = false;

    enum class Block { Before, Inside, After } block = Block::Before;
    // Where the QSO lines begin, when the contest was not yet known there.
    int deferredFrom = -1;
    std::size_t deferredStart = 0;
    std::optional<LineFault> fault;
    auto expectedMode = [&]() -> Text { return modeOfContest(contest.word); };

    std::size_t lineStart = 0;
    for (int i = 0; i < count; ++i) {
        const Text text = lines.line(i);
        const TextView line = text;
        if (i == 0)
            firstLineOk = line == kStartOfLog;
        for (Keyword* k : each) {
            if (k->found)
                continue;
            const std::size_t at = findIn(line, k->tag);
            if (at != TextView::npos) {
                k->found = true;
                k->word = headerWord(line, at + k->tag.size());
            }
        }
        if (!out.greeting)
            out.greeting = findIn(line, u"XX0Q") != TextView::npos;

        if (block == Block::Before && i >= kCheckFirstQsoLine && isQsoLine(line)) {
            block = Block::Inside;
            if (!contest.found) {
                // A CONTEST: line further down still sets the mode: look at
                // the QSO lines once every line has been seen.
                deferredFrom = i;
                deferredStart = lineStart;
            }
        }
        if (block == Block::Inside) {
            if (!isQsoLine(line))
                block = Block::After;
            else if (deferredFrom < 0 && !fault)
                fault = checkQsoLine(line, lineStart, i, expectedMode(), ownCall);
        }
        lineStart += line.size() + 1;
    }
    if (deferredFrom >= 0) {
        const Text mode = expectedMode();
        std::size_t start = deferredStart;
        for (int i = deferredFrom; i < count && !fault; ++i) {
            const Text line = lines.line(i);
            if (!isQsoLine(line))
                break;
            fault = checkQsoLine(line, start, i, mode, ownCall);
            start += line.size() + 1;
        }
    }

    addMessages(out, firstLineOk, keywords, std::move(fault));
    return out;
}

Text expectedModeOf(TextView contestWord) {
    return modeOfContest(contestWord);
}

std::optional<QsoLineJudgement> judgeQsoLine(TextView line, int index, TextView expectedMode,
                                             TextView ownCall) {
    std::optional<LineFault> f = checkQsoLine(line, 0, index, expectedMode, ownCall);
    if (!f)
        return std::nullopt;
    QsoLineJudgement j{std::move(f->message), 0, 0};
    if (f->selection) {
        j.column = f->selection->start;
        j.length = f->selection->length;
    } else {
        j.column = static_cast<std::size_t>(f->separatorColumn - 1);
        j.length = 1;
    }
    return j;
}

std::vector<QsoLineFault> checkEveryQsoLine(const LogLines& lines, TextView ownCall) {
    const int count = lines.count();
    Text mode;
    for (int i = 0; i < count; ++i) {
        const Text line = lines.line(i);
        const std::size_t at = findIn(line, kContestTag);
        if (at != TextView::npos) {
            mode = modeOfContest(headerWord(line, at + TextView(kContestTag).size()));
            break;
        }
    }
    std::vector<QsoLineFault> out;
    for (int i = 0; i < count; ++i) {
        const Text line = lines.line(i);
        if (!isQsoLine(line))
            continue;
        if (std::optional<LineFault> f = checkQsoLine(line, 0, i, mode, ownCall))
            out.push_back({i, std::move(f->message)});
    }
    return out;
}

} // namespace kvist
