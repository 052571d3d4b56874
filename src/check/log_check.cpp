#include "check/log_check.h"

#include "check/text_search.h"
#include "core/calendar.h"
#include "core/log_format.h"

#include <algorithm>
#include <cstring>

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

namespace {

// The fields' tests, made inline where every QSO line goes through them.
bool frequencyOk(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    // Longer than any band's kHz: no band, and no overflow.
    const std::size_t digits = text.size() - i;
    if (digits == 0 || digits > 6)
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned>(text[i]) - u'0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return contestRules().bandOfKHz(value) != nullptr;
}

bool dateOk(TextView text) {
    // Read here rather than through readIsoDate: every QSO line has one.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    unsigned digit[10];
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        digit[i] = static_cast<unsigned>(text[i]) - u'0';
        if (digit[i] > 9)
            return false;
    }
    const int year = static_cast<int>(digit[0] * 1000 + digit[1] * 100 + digit[2] * 10 + digit[3]);
    const int month = static_cast<int>(digit[5] * 10 + digit[6]);
    const int day = static_cast<int>(digit[8] * 10 + digit[9]);
    if (year < 2000 || year > 2099 || month < 1 || month > 12)
        return false;
    return day >= 1 && day <= daysInMonth(year, month);
}

bool timeOk(TextView text) {
    if (text.size() != 4 || !allDigits(text))
        return false;
    return twoDigits(text, 0) <= 23 && twoDigits(text, 2) <= 59;
}

bool reportFits(TextView text, Mode mode) {
    // The phone report leaves the third column blank.
    return contestRules().reportOk(mode, trimSpacesView(text));
}

bool numberFits(TextView text) {
    return contestRules().numberOk(trimSpacesView(text));
}

bool locatorFits(TextView text) {
    // The own locator is blank-filled to its columns; a received one ends
    // the line.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return contestRules().locatorOk(text.substr(0, end));
}

bool callFits(TextView text) {
    return contestRules().callOk(trimSpacesView(text));
}

} // namespace

bool checkFrequency(TextView text) {
    return frequencyOk(text);
}

bool checkDate(TextView text) {
    return dateOk(text);
}

bool checkTime(TextView text) {
    return timeOk(text);
}

bool checkReport(TextView text, Mode mode) {
    return reportFits(text, mode);
}

bool checkNumber(TextView text) {
    return numberFits(text);
}

bool checkLocator(TextView text) {
    return locatorFits(text);
}

bool checkCall(TextView text) {
    return callFits(text);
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

// Whether `line` holds in columns `first` to `last` (1-based) just what
// `passed` holds there; `passed` is a QSO line found right before, or empty.
// A field within them is then right again: every test of a field looks at
// its columns alone, and the mode, the contest and the own call are the same
// for every line. Most lines of a contest repeat the band, mode and date,
// the own call, report and locator, and the report received.
template <int First, int Last> bool sameColumns(TextView line, TextView passed) {
    constexpr auto from = static_cast<std::size_t>(First - 1);
    constexpr auto to = static_cast<std::size_t>(Last);
    if (line.size() < to || passed.size() < to)
        return false;
    // Four characters at a time, the last four over the end of the others.
    const char16_t* a = line.data() + from;
    const char16_t* b = passed.data() + from;
    constexpr std::size_t n = to - from;
    if constexpr (n < 4) {
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    const auto four = [](const char16_t* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    std::uint64_t differ = four(a + n - 4) ^ four(b + n - 4);
    for (std::size_t i = 0; i + 4 <= n; i += 4)
        differ |= four(a + i) ^ four(b + i);
    return differ == 0;
}

// Whether the line holds a blank in 1-based column `column`.
bool blankAt(TextView line, int column) {
    const auto at = static_cast<std::size_t>(column - 1);
    return at < line.size() && line[at] == u' ';
}

// The tests of a QSO line, in the order the check makes them.
enum class LineTest : unsigned char {
    None, // all passed
    Band,
    ModeName,
    ModeExpected,
    Date,
    Time,
    OwnCall,
    SentReport,
    SentNumber,
    OwnLocator,
    Call,
    ReceivedReport,
    ReceivedNumber,
    ReceivedLocator,
    ReceivedNumberGap,
    SentNumberGap,
};

// The first test the QSO line fails. Every line of a log goes through here,
// and only a failed one goes on to its message.
LineTest firstFailedTest(TextView line, TextView expectedMode, TextView ownCall, TextView passed) {
    using F = QsoField;
    auto at = [&](QsoField f) { return fieldOf(line, checked(f)); };
    const TextView mode = at(F::Mode);
    // Only the mode columns' own names; another program's ("SSB") is none.
    const ModeRule* modeRule = contestRules().modeOfField(mode);
    // Band; mode and date; own call and sent report; own locator; received
    // report.
    const bool sameBand =
        sameColumns<checked(F::Band).first, checked(F::Band).end() - 1>(line, passed);
    const bool sameDate =
        sameColumns<checked(F::Mode).first, checked(F::Date).end() - 1>(line, passed);
    const bool sameOwn =
        sameColumns<checked(F::OwnCall).first, checked(F::SentReport).end() - 1>(line, passed);
    const bool sameOwnLocator =
        sameColumns<checked(F::OwnLocator).first, checked(F::OwnLocator).end() - 1>(line, passed);
    const bool sameReport =
        sameColumns<checked(F::ReceivedReport).first, checked(F::ReceivedReport).end() - 1>(line,
                                                                                            passed);
    using T = LineTest;
    if (!sameBand && !frequencyOk(at(F::Band)))
        return T::Band;
    if (!modeRule || modeRule->field != mode)
        return T::ModeName;
    if (mode != expectedMode)
        return T::ModeExpected;
    if (!sameDate && !dateOk(at(F::Date)))
        return T::Date;
    if (!timeOk(at(F::Time)))
        return T::Time;
    if (!sameOwn && trimSpacesView(at(F::OwnCall)) != ownCall)
        return T::OwnCall;
    if (!sameOwn && !reportFits(at(F::SentReport), modeRule->mode))
        return T::SentReport;
    if (!numberFits(at(F::SentNumber)))
        return T::SentNumber;
    if (!sameOwnLocator && !locatorFits(at(F::OwnLocator)))
        return T::OwnLocator;
    if (!callFits(at(F::Call)))
        return T::Call;
    if (!sameReport && !reportFits(at(F::ReceivedReport), modeRule->mode))
        return T::ReceivedReport;
    if (!numberFits(at(F::ReceivedNumber)))
        return T::ReceivedNumber;
    if (!locatorFits(at(F::ReceivedLocator)))
        return T::ReceivedLocator;
    if (!blankAt(line, kReceivedNumberGap.first))
        return T::ReceivedNumberGap;
    if (!blankAt(line, kSentNumberGap.first))
        return T::SentNumberGap;
    return T::None;
}

// The fault of a QSO line that failed `test`: its message, and the field of
// this very line to select (or the end of the line when the line stops short
// of it).
LineFault faultOf(LineTest test, TextView line, std::size_t lineStart, int index,
                  TextView expectedMode) {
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
    using T = LineTest;
    const ContestRules& rules = contestRules();
    switch (test) {
    case T::None: // not asked for a right line
    case T::Band:
        break; // below

    case T::ModeName:
        return fault(F::Mode, u"Fel Mode:, ",
                     u" ska vara \"" + Text(rules.modes[0].field) + u"\"/\"" +
                         Text(rules.modes[1].field) + u"\"");
    case T::ModeExpected:
        return fault(F::Mode, u"Fel i Mode:, ", u" borde vara \"" + Text(expectedMode) + u"\"?");
    case T::Date:
        return fault(F::Date, u"Fel i datum:, ", u" skall vara typ \"2007-01-14\"");
    case T::Time:
        return fault(F::Time, u"Fel i Tid:, ", u" skall vara typ 1624");
    case T::OwnCall:
        return fault(F::OwnCall, u"Felaktigt Call:, ", u" ");
    case T::SentReport:
        return fault(F::SentReport, u"Fel i RS(T):, ", u" ");
    case T::SentNumber:
        return fault(F::SentNumber, u"Fel i meddelandet:, ", u" ");
    case T::OwnLocator:
        return fault(F::OwnLocator, u"Fel i Egen FG:, ", u" ");
    case T::Call:
        return fault(F::Call, u"Fel i körd station:, ", u" Felaktig anropssignal");
    case T::ReceivedReport:
        return fault(F::ReceivedReport, u"Fel i mottagen raport:, ", u" ");
    case T::ReceivedNumber:
        return fault(F::ReceivedNumber, u"Fel i mottaget meddelande:, ", u" ");
    case T::ReceivedLocator:
        return fault(F::ReceivedLocator, u"Fel i mottagen FG:, ", u" ");
    case T::ReceivedNumberGap:
        return separator(kReceivedNumberGap);
    case T::SentNumberGap:
        return separator(kSentNumberGap);
    }
    return fault(F::Band, u"Fel frekvens:, ", u" ");
}

std::optional<LineFault> checkQsoLine(TextView line, std::size_t lineStart, int index,
                                      TextView expectedMode, TextView ownCall,
                                      TextView passed = {}) {
    const LineTest test = firstFailedTest(line, expectedMode, ownCall, passed);
    if (test == LineTest::None)
        return std::nullopt;
    return faultOf(test, line, lineStart, index, expectedMode);
}

// The text that makes the check greet its maker.
constexpr TextView kGreeting = u"XX0Q";

// Whether `span` holds the greeting. The spans are short: a look for its
// last letter four characters at a time comes first.
bool greetingIn(TextView span) {
    const std::size_t n = span.size();
    if (n < kGreeting.size())
        return false;
    const char16_t last = kGreeting.back();
    const char16_t* p = span.data();
    bool maybe = false;
    std::size_t i = kGreeting.size() - 1;
    for (; i + 4 <= n && !maybe; i += 4)
        maybe = p[i] == last || p[i + 1] == last || p[i + 2] == last || p[i + 3] == last;
    for (; i < n && !maybe; ++i)
        maybe = p[i] == last;
    return maybe && span.find(kGreeting) != TextView::npos;
}

// Whether a QSO line the check found right holds the greeting; `before` is
// the QSO line just before it, found right too, or empty. The line's fields
// then hold only what their tests let through, and "XX" can stand only where
// an X can follow an X: in the own call and the blank before it, in the
// worked call with the own locator's last letters before it and the blank
// after it, and from the received locator's last letters on. The own call's
// columns are most often those of the line before, searched there. Every
// line goes through here, and a search of all of it was a third of the
// check's time; the check's test puts the greeting in every column of a right
// line to hold it to this.
bool greetingInRightQsoLine(TextView line, TextView before) {
    // 0-based [from, to) of the columns a greeting may stand in.
    constexpr std::size_t kOwn = 29, kOwnEnd = 46;       // the own call
    constexpr std::size_t kWorked = 57, kWorkedEnd = 75; // the worked call
    constexpr std::size_t kTail = 87;                    // the received locator's last letters on
    if (!sameColumns<kOwn + 1, kOwnEnd>(line, before) &&
        greetingIn(line.substr(std::min(kOwn, line.size()), kOwnEnd - kOwn)))
        return true;
    if (greetingIn(line.substr(std::min(kWorked, line.size()), kWorkedEnd - kWorked)))
        return true;
    return greetingIn(line.substr(std::min(kTail, line.size())));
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
    // The mode the contest asks for, made once it is known.
    std::optional<Text> mode;
    auto expectedMode = [&]() -> const Text& {
        if (!mode)
            mode = modeOfContest(contest.word);
        return *mode;
    };

    // The last QSO line checked and found right.
    TextView passed;
    LineReader read(lines);
    std::size_t lineStart = 0;
    std::size_t missing = std::size(each);
    for (int i = 0; i < count; ++i) {
        const TextView line = read(i);
        if (i == 0)
            firstLineOk = line == kStartOfLog;
        for (Keyword* k : each) {
            if (missing == 0)
                break;
            if (k->found)
                continue;
            const std::size_t at = findIn(line, k->tag);
            if (at != TextView::npos) {
                k->found = true;
                k->word = headerWord(line, at + k->tag.size());
                --missing;
            }
        }
        if (block == Block::Before && i >= kCheckFirstQsoLine && isQsoLine(line)) {
            block = Block::Inside;
            if (!contest.found) {
                // A CONTEST: line further down still sets the mode: look at
                // the QSO lines once every line has been seen.
                deferredFrom = i;
                deferredStart = lineStart;
            }
        }
        bool right = false; // a QSO line the check found right
        const TextView before = passed;
        if (block == Block::Inside) {
            if (!isQsoLine(line))
                block = Block::After;
            else if (deferredFrom < 0 && !fault) {
                const LineTest failed = firstFailedTest(line, expectedMode(), ownCall, passed);
                if (failed != LineTest::None)
                    fault = faultOf(failed, line, lineStart, i, expectedMode());
                right = !fault;
                passed = line;
            }
        }
        if (!out.greeting)
            out.greeting = right ? greetingInRightQsoLine(line, before)
                                 : findIn(line, kGreeting) != TextView::npos;
        lineStart += line.size() + 1;
    }
    if (deferredFrom >= 0) {
        const Text& expected = expectedMode();
        std::size_t start = deferredStart;
        LineReader again(lines);
        for (int i = deferredFrom; i < count && !fault; ++i) {
            const TextView line = again(i);
            if (!isQsoLine(line))
                break;
            const LineTest failed = firstFailedTest(line, expected, ownCall, passed);
            if (failed != LineTest::None)
                fault = faultOf(failed, line, start, i, expected);
            passed = line;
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
