#include "check/log_check.h"

#include "check/text_search.h"
#include "core/log_format.h"

#include <algorithm>

namespace kvist {

namespace {

// A log shorter than this is not worth checking: it cannot hold a header.
constexpr int kMinLines = 10;
// The check looks for the first QSO line from this 0-based line on, below
// the header lines every log has; the score starts higher up.
constexpr int kCheckFirstQsoLine = 5;
// The columns the check reads a QSO line by. They are the log format's own
// (kQsoColumns) except where the check takes in a blank beside the field as
// well: the frequency leaves out the band column's leading blank, the own
// call takes the blank after it, the worked call and both serial numbers the
// blank before them. Trimmed, a value reads the same either way; a field a
// hand edit has moved into that blank is still read whole.
constexpr Column kCheckedFrequency{6, 5};
constexpr Column kCheckedOwnCall{31, 14};
constexpr Column kCheckedSentNumber{49, 4};
constexpr Column kCheckedCall{60, 14};
constexpr Column kCheckedReceivedNumber{79, 4};
// The blanks between each serial number and the locator after it.
constexpr std::size_t kSentNumberGap = 53;
constexpr std::size_t kReceivedNumberGap = 83;
// How far HeaderWord looks from its start.
constexpr std::size_t kHeaderWordWindow = 90;

bool inRange(char16_t c, char16_t lo, char16_t hi) {
    return c >= lo && c <= hi;
}

int twoDigits(TextView t, std::size_t at) {
    return (t[at] - u'0') * 10 + (t[at + 1] - u'0');
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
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

Text HeaderWord(TextView text, std::size_t pos) {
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

bool CheckFrequency(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const TextView digits = text.substr(i);
    if (digits.empty() || !allDigits(digits))
        return false;
    long value = 0;
    for (char16_t c : digits) {
        value = value * 10 + (c - u'0');
        if (value > 7100)
            return false;
    }
    return (value >= 3500 && value <= 3800) || (value >= 7000 && value <= 7100);
}

bool CheckDate(TextView text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isAsciiDigit(text[i]))
            return false;
    const int year = twoDigits(text, 0) * 100 + twoDigits(text, 2);
    const int month = twoDigits(text, 5);
    const int day = twoDigits(text, 8);
    if (year < 2000 || year > 2099 || month < 1 || month > 12)
        return false;
    return day >= 1 && day <= daysInMonth(year, month);
}

bool CheckTime(TextView text) {
    if (text.size() != 4 || !allDigits(text))
        return false;
    return twoDigits(text, 0) <= 23 && twoDigits(text, 2) <= 59;
}

bool CheckReport(TextView text) {
    return text.size() >= 2 && inRange(text[0], u'1', u'5') && inRange(text[1], u'1', u'9');
}

bool CheckNumber(TextView text) {
    return allDigits(trimSpacesView(text));
}

bool CheckLocator(TextView text) {
    if (text.size() < 4 || text.size() > 6)
        return false;
    const bool square = inRange(text[0], u'A', u'R') && inRange(text[1], u'A', u'R') &&
                        isAsciiDigit(text[2]) && isAsciiDigit(text[3]);
    if (!square)
        return false;
    const TextView rest = text.substr(4);
    // The own locator is blank-filled to its columns; a received one ends
    // the line.
    if (rest.find_first_not_of(u' ') == TextView::npos)
        return true;
    return rest.size() == 2 && inRange(rest[0], u'A', u'X') && inRange(rest[1], u'A', u'X');
}

bool CheckCall(TextView text) {
    const TextView call = trimSpacesView(text);
    if (call.size() < 3)
        return false;
    return std::all_of(call.begin(), call.end(), [](char16_t c) {
        return inRange(c, u'A', u'Z') || isAsciiDigit(c) || c == u'/';
    });
}

namespace {

// The first fault of one QSO line, if any.
struct LineFault {
    int line = 0;
    Text message;
    std::optional<TextSelection> selection;
};

std::optional<LineFault> checkQsoLine(TextView line, std::size_t lineStart, int index,
                                      TextView expectedMode, TextView ownCall) {
    // A failed field: its message, and the field of this very line to select
    // (or the end of the line when the line stops short of it).
    auto at = [&](Column c) {
        return columnView(line, static_cast<std::size_t>(c.first),
                          static_cast<std::size_t>(c.length));
    };
    auto field = [&](Column c, TextView before, TextView after) {
        const auto first = static_cast<std::size_t>(c.first);
        const TextView value = at(c);
        LineFault f{index, quoted(before, value, after), {}};
        if (value.empty())
            f.selection = TextSelection{lineStart + line.size(), 0};
        else
            f.selection = TextSelection{lineStart + first - 1, value.size()};
        return f;
    };
    auto separator = [&](std::size_t column) {
        const Text before = u"Fel i rad " + toText(index + 1) + u", ";
        return LineFault{
            index, quoted(before, columnView(line, column, 1), u" mellanslag saknas"), {}};
    };

    const QsoColumns& c = kQsoColumns;
    const TextView mode = at(c.mode);
    if (!CheckFrequency(at(kCheckedFrequency)))
        return field(kCheckedFrequency, u"Fel frekvens:, ", u" ");
    if (mode != u"PH" && mode != u"CW")
        return field(c.mode, u"Fel Mode:, ", u" ska vara \"CW\"/\"PH\"");
    if (mode != expectedMode)
        return field(c.mode, u"Fel i Mode:, ", u" borde vara \"" + Text(expectedMode) + u"\"?");
    if (!CheckDate(at(c.date)))
        return field(c.date, u"Fel i datum:, ", u" skall vara typ \"2007-01-14\"");
    if (!CheckTime(at(c.time)))
        return field(c.time, u"Fel i Tid:, ", u" skall vara typ 1624");
    if (trimSpacesView(at(kCheckedOwnCall)) != ownCall)
        return field(kCheckedOwnCall, u"Felaktigt Call:, ", u" ");
    if (!CheckReport(at(c.sentReport)))
        return field(c.sentReport, u"Fel i RS(T):, ", u" ");
    if (!CheckNumber(at(kCheckedSentNumber)))
        return field(kCheckedSentNumber, u"Fel i meddelandet:, ", u" ");
    if (!CheckLocator(at(c.ownLocator)))
        return field(c.ownLocator, u"Fel i Egen FG:, ", u" ");
    if (!CheckCall(at(kCheckedCall)))
        return field(kCheckedCall, u"Fel i körd station:, ", u" Felaktig anropssignal");
    if (!CheckReport(at(c.receivedReport)))
        return field(c.receivedReport, u"Fel i mottagen raport:, ", u" ");
    if (!CheckNumber(at(kCheckedReceivedNumber)))
        return field(kCheckedReceivedNumber, u"Fel i mottaget meddelande:, ", u" ");
    if (!CheckLocator(at(c.receivedLocator)))
        return field(c.receivedLocator, u"Fel i mottagen FG:, ", u" ");
    if (columnView(line, kReceivedNumberGap, 1) != u" ")
        return separator(kReceivedNumberGap);
    if (columnView(line, kSentNumberGap, 1) != u" ")
        return separator(kSentNumberGap);
    return std::nullopt;
}

// The mode the QSO lines must have, from the CONTEST: word.
Text modeOfContest(TextView contestWord) {
    if (contestWord == kContestCw)
        return u"CW";
    if (contestWord == kContestSsb)
        return u"PH";
    return {};
}

// A header keyword: whether and where it first occurs, and the word after it.
struct Keyword {
    explicit Keyword(TextView t) : tag(t) {}
    TextView tag;
    bool found = false;
    Text word;
};

} // namespace

CheckOutcome CheckLog(const LogLines& lines, TextView ownCall) {
    CheckOutcome out;
    const int count = lines.count();
    if (count < kMinLines)
        return out;
    out.examined = true;

    // One pass over the lines, each fetched once. The whole text is never
    // built: every keyword and word lies within one line, and positions in
    // the text are the line starts added up.
    Keyword callsign(u"CALLSIGN:"), category(u"CATEGORY:"), contest(u"CONTEST:"), name(u"NAME:"),
        address(u"ADDRESS:");
    Keyword* keywords[] = {&callsign, &category, &contest, &name, &address};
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
            firstLineOk = line == u"START-OF-LOG: 2.0";
        for (Keyword* k : keywords) {
            if (k->found)
                continue;
            const std::size_t at = findIn(line, k->tag);
            if (at != TextView::npos) {
                k->found = true;
                k->word = HeaderWord(line, at + k->tag.size());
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

    // The messages in the order the user sees them.
    using Kind = CheckMessage::Kind;
    auto error = [&](Text t) { out.messages.push_back({Kind::Error, std::move(t)}); };
    auto warning = [&](Text t) { out.messages.push_back({Kind::Warning, std::move(t)}); };
    if (!firstLineOk)
        error(u"START-OF-LOG: 2.0 saknas eller är felaktig");
    out.greetingAfter = out.messages.size();
    if (!callsign.found)
        warning(u"No \"CALLSIGN:\"");
    if (!category.found)
        warning(u"No \"CATEGORY:\"");
    if (!contest.found)
        warning(u"No \"CONTEST:\"");
    if (!name.found)
        warning(u"No \"NAME:\"");
    if (!address.found)
        warning(u"Missing \"ADDRESS:\" keyword");
    if (callsign.found && callsign.word.size() < 3)
        error(u"Error in CALLSIGN:" + callsign.word);
    if (category.found && category.word != u"SINGLE-OP" && category.word != u"CHECKLOG")
        error(quoted(u"Fel i CATEGORY:, ", category.word, u" Ändra till tex \"SINGLE-OP\""));
    if (contest.found && contest.word != kContestCw && contest.word != kContestSsb)
        error(quoted(u"Fel i CONTEST:, ", contest.word, u"  Namnet är fel"));
    if (address.found && address.word.size() < 2)
        warning(u"Kolla ADDRESS:");
    if (fault) {
        error(std::move(fault->message));
        out.selection = fault->selection;
        out.faultyLine = fault->line;
    }
    return out;
}

std::vector<QsoLineFault> CheckEveryQsoLine(const LogLines& lines, TextView ownCall) {
    constexpr TextView kContestTag = u"CONTEST:";
    const int count = lines.count();
    Text mode;
    for (int i = 0; i < count; ++i) {
        const Text line = lines.line(i);
        const std::size_t at = findIn(line, kContestTag);
        if (at != TextView::npos) {
            mode = modeOfContest(HeaderWord(line, at + kContestTag.size()));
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
