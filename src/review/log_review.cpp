/*
 * Looks through a judged log for what may cost points, and works out the score if every finding
 * proves to be an error. reviewLog() has the log judged alone and passes the result through a row
 * of checks, which add their findings to one Collector: the committee's verdicts, the test's date,
 * the call history, the received numbers and the times. The findings are then sorted by line.
 * Their lines, together with those testDate() marks on its own, are left out of a second scoring.
 * The functions at the end put the kinds, the test and the summary into Swedish for the operator.
 */
#include "review/log_review.h"

#include "core/contest_dates.h"
#include "core/log_format.h"
#include "history/call_history.h"

#include <algorithm>
#include <map>
#include <set>

namespace kvist::review {

namespace {

// A forward gap between two QSOs looks like a clock jump from this many
// minutes on, and from this many times the log's usual gap.
constexpr long long kJumpMinutes = 10;
// The larger of the two limits holds, so a busy log still needs a gap of kJumpMinutes before
// anything is said.
constexpr long long kJumpTimesUsualGap = 8;
// At most this many calls one edit away are looked at.
constexpr std::size_t kNeighbourLimit = 20;
// A busted call names at most this many calls it could be.
constexpr std::size_t kLikelyCallsNamed = 3;

Text lineNo(int line) {
    return toText(line + 1);
}

// "SM5ABC", "SM5ABC och SM5ABE", "SM5ABC, SM5ABE och SM5ABF".
Text listOf(const std::vector<Text>& items, TextView last) {
    Text out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? Text(u" ") + Text(last) + u" " : Text(u", ");
        out += items[i];
    }
    return out;
}

// A whole number with a blank between each group of three digits.
Text grouped(long long n) {
    Text digits = toText(n < 0 ? -n : n);
    Text out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits left are a multiple of three: in 12345, three are left
        // at index 2, which gives "12 345". The test on i keeps 123456 from starting with a blank.
        // The blank is a no-break space, so a number is not split over two lines.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u'\u00A0';
        out += digits[i];
    }
    return n < 0 ? u"-" + out : out;
}

// The worked call, as the committee tells calls apart.
const Text& callOf(const JudgedLine& j) {
    return j.call;
}

// Holds the findings in the order the checks make them. reviewLog() sorts them afterwards, so a
// check need not follow the order of the lines.
struct Collector {
    std::vector<Finding> findings;

    void add(const JudgedLine& j, FindingKind kind, Text reason, Text likely = Text()) {
        findings.push_back({j.line, kind, callOf(j), std::move(reason), std::move(likely)});
    }
};

// ----- what the committee decides for the log alone

void committeeFindings(const JudgedLog& log, Collector& out) {
    // Lines whose verdict already says what the check would: a line that
    // cannot be read, or one in the other mode.
    std::set<int> saidAlready;
    for (const JudgedLine& j : log.lines)
        if (j.outcome == AloneOutcome::Unreadable || j.outcome == AloneOutcome::OtherMode)
            saidAlready.insert(j.line);
    // The pointers lead into log.lines, which stays unchanged for the whole review.
    std::map<int, const JudgedLine*> byLine;
    for (const JudgedLine& j : log.lines)
        byLine[j.line] = &j;

    for (const JudgedLine& j : log.lines) {
        switch (j.outcome) {
        case AloneOutcome::Counts:
            break;
        case AloneOutcome::Unreadable:
            out.add(j, FindingKind::Unreadable,
                    u"Kommitténs program kan inte läsa raden: " + j.reason + u".");
            break;
        case AloneOutcome::OutsideTest:
        case AloneOutcome::OtherMode:
            out.add(j,
                    j.outcome == AloneOutcome::OtherMode ? FindingKind::OtherMode
                                                         : FindingKind::OutsideTest,
                    u"Kommittén räknar inte QSO:t: " + j.reason + u".");
            break;
        case AloneOutcome::Duplicate: {
            Text where;
            if (j.standingLine)
                where = u" på rad " + lineNo(*j.standingLine);
            out.add(j, FindingKind::Duplicate,
                    callOf(j) + u" kördes redan på " + Text(bandName(j.band)) + where +
                        u"; dubbletten räknas noll.");
            break;
        }
        }
    }
    // The program's own check of each line, where the committee's verdict
    // does not say it already.
    for (const QsoLineFault& f : log.formalFaults) {
        // Duplicates and lines outside the test are not in the set, so such a line can carry a
        // formal fault beside its verdict.
        if (saidAlready.count(f.line))
            continue;
        const auto j = byLine.find(f.line);
        // A fault on a line that is not among the judged ones has no call to show and is left out.
        if (j == byLine.end())
            continue;
        out.add(*j->second, FindingKind::FormalFault, u"Kolla Loggen: " + trim(f.message));
    }
}

// ----- the test's date

// The date most QSOs carry is no contest day of the rules: most likely the
// whole log carries a wrong date, which no cross-check forgives. Said once,
// on the first line of that date; every line of that date is at risk.
void testDate(const JudgedLog& log, Collector& out, std::set<int>& atRisk) {
    if (!log.period)
        return;
    const Text& date = log.period->date;
    // The date is text with the year first: from "2026-12-13", characters 0 to 3 give 2026 and 5
    // to 6 give 12.
    const int year = strToInt(TextView(date).substr(0, 4));
    const int month = strToInt(TextView(date).substr(5, 2));
    const std::vector<Text> days = contestDates(year);
    if (std::find(days.begin(), days.end(), date) != days.end())
        return;
    const JudgedLine* first = nullptr;
    int dated = 0, qsos = 0;
    for (const JudgedLine& j : log.lines) {
        if (j.confirmsOnly)
            continue;
        // Lines with another date or none are counted here too, so that the text can say how large
        // a part of the log is affected: 14 of 14 gives "Alla 14", 12 of 14 gives "12 av 14".
        ++qsos;
        if (j.date != date)
            continue;
        ++dated;
        // The lines are marked apart from the findings: only the first gets a finding, but all of
        // them must be left out of the second score.
        atRisk.insert(j.line);
        if (!first)
            first = &j;
    }
    // No judged line carries the date, for instance when only "X-QSO:" lines do, so there is no
    // line to put the finding on.
    if (!first)
        return;
    const Text sunday = contestSunday(year, month);
    out.add(*first, FindingKind::TestDate,
            (dated == qsos ? u"Alla " + toText(qsos) : toText(dated) + u" av " + toText(qsos)) +
                u" QSO har datumet " + date +
                u", som inte är någon testdag: testen den "
                u"månaden är söndagen " +
                sunday + u". Stämmer datumet? (\"Sök - Ersätt...\" byter det på alla rader.)");
}

// ----- the call history

std::vector<const HistoryEntry*> oneEditFrom(const CallHistory& history, TextView call) {
    std::vector<const HistoryEntry*> found;
    // The limit applies to this lookup only; calls found by adding a character below come on top
    // of it.
    for (std::size_t i : history.oneEditAway(call, kNeighbourLimit))
        found.push_back(&history.entry(i));
    // A character added at either end: the history's lookup leaves those out,
    // since they hold the call.
    constexpr TextView kChars = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
    // Each of the 37 characters is tried at both ends, 74 lookups for a call. "SM5AB" finds
    // "SM5ABC" this way.
    for (char16_t c : kChars)
        for (const Text& longer : {Text(call) + c, Text(1, c) + Text(call)})
            if (const HistoryEntry* e = history.find(longer))
                found.push_back(e);
    // Sorting by call puts repeated pointers to one entry side by side, which std::unique needs to
    // drop them. It also fixes the order in which bustedCall() names the calls.
    std::sort(found.begin(), found.end(),
              [](const HistoryEntry* a, const HistoryEntry* b) { return a->call < b->call; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Speaks up only when the call is missing from the history and a call one edit away is there. A
// missing call with no such neighbour gets no finding, as it may simply be a new station.
void bustedCall(const JudgedLine& j, const CallHistory& history, Collector& out) {
    const Text& call = callOf(j);
    if (history.find(call))
        return;
    const std::vector<const HistoryEntry*> near = oneEditFrom(history, call);
    if (near.empty())
        return;
    // The call meant is the more likely when the locator received is its
    // locator in the history.
    std::vector<const HistoryEntry*> sameLocator;
    for (const HistoryEntry* e : near)
        if (!e->locator.empty() && locatorsAgree(j.receivedLocator, e->locator))
            sameLocator.push_back(e);
    // One agreeing locator settles the matter. If SM5ABD was logged and the history has SM5ABC and
    // SM5ABE, but only SM5ABC's locator agrees with the one received, SM5ABC alone is named as the
    // likely call.
    if (sameLocator.size() == 1) {
        const HistoryEntry& e = *sameLocator.front();
        out.add(j, FindingKind::BustedCall,
                call + u" finns inte i historiken, men " + e.call + u" gör det med samma lokator " +
                    e.locator + u": troligen fel anrop.",
                e.call);
        return;
    }
    // With no agreeing locator all neighbours remain candidates; with several, only those that
    // agree do.
    const std::vector<const HistoryEntry*>& named = sameLocator.empty() ? near : sameLocator;
    std::vector<Text> calls;
    // The list stops at kLikelyCallsNamed, in call order; further candidates are not mentioned.
    for (std::size_t i = 0; i < named.size() && i < kLikelyCallsNamed; ++i)
        calls.push_back(named[i]->call);
    Text reason = call + u" finns inte i historiken, men " + listOf(calls, u"och") +
                  u", ett tecken ifrån, gör det";
    // A single candidate here is one whose locator did not agree, as an agreeing one has returned
    // above. Both locators are shown so that the operator can weigh them.
    if (named.size() == 1 && !named.front()->locator.empty() && !j.receivedLocator.empty())
        reason += u" (där med lokatorn " + named.front()->locator + u", mottagen " +
                  j.receivedLocator + u")";
    reason += u": kanske fel anrop.";
    out.add(j, FindingKind::BustedCall, std::move(reason), listOf(calls, u"eller"));
}

// Needs the call to be in the history, while bustedCall() needs it to be missing, so a line gets a
// finding from one of them at most. An empty locator on either side gives nothing to compare and
// no finding.
void locatorDiffers(const JudgedLine& j, const JudgedLog& log, const CallHistory& history,
                    Collector& out) {
    const HistoryEntry* e = history.find(callOf(j));
    if (!e || e->locator.empty() || j.receivedLocator.empty() ||
        locatorsAgree(j.receivedLocator, e->locator))
        return;
    // The same locator received on the other band too: the station has
    // more likely moved than been copied wrong twice.
    const bool otherBandAgrees =
        std::any_of(log.lines.begin(), log.lines.end(), [&](const JudgedLine& o) {
            // The other line must count, be on another band and hold exactly the same locator
            // text. This changes only the wording; the finding is made either way.
            return o.line != j.line && o.outcome == AloneOutcome::Counts && o.call == j.call &&
                   o.band != j.band && o.receivedLocator == j.receivedLocator;
        });
    out.add(j, FindingKind::LocatorDiffers,
            otherBandAgrees
                ? u"Mottagen lokator " + j.receivedLocator + u" på båda banden, historikens " +
                      e->locator + u": stationen har troligen flyttat, men kontrollera."
                : u"Mottagen lokator " + j.receivedLocator + u", historikens " + e->locator +
                      u": har stationen flyttat, eller är lokatorn felskriven?");
}

// ----- the received numbers

long long numberOf(const JudgedLine& j) {
    // Nine digits at most keep the value within a 32-bit int. An empty, longer or non-numeric text
    // gives -1, which numbersOutOfStep() takes as nothing to compare.
    return !j.receivedNumber.empty() && j.receivedNumber.size() <= 9 && allDigits(j.receivedNumber)
               ? strToInt(j.receivedNumber)
               : -1;
}

// Within the same minute the order in the log decides. A missing minute would count as 0, but the
// caller passes only lines that have one.
bool earlier(const JudgedLine& a, const JudgedLine& b) {
    const long long ma = a.minute.value_or(0), mb = b.minute.value_or(0);
    return ma != mb ? ma < mb : a.line < b.line;
}

// A station's numbers should rise through the test, so the one received later from the same call,
// on the other band, should be the higher.
void numbersOutOfStep(const JudgedLog& log, Collector& out) {
    // The line that counts for each call on each band.
    std::map<Text, std::map<Band, const JudgedLine*>> firstOf;
    for (const JudgedLine& j : log.lines)
        if (j.outcome == AloneOutcome::Counts && !j.call.empty() && j.minute)
            firstOf[j.call].emplace(j.band, &j);
    for (const auto& [call, bands] : firstOf) {
        if (bands.size() < 2)
            continue;
        // The map is ordered by band, not by time, so the two lines are swapped when the second
        // was worked first. Only the first two bands in the map are compared.
        const JudgedLine* a = bands.begin()->second;
        const JudgedLine* b = std::next(bands.begin())->second;
        if (earlier(*b, *a))
            std::swap(a, b);
        const long long first = numberOf(*a), second = numberOf(*b);
        // After 17, a 42 passes; after 42, both 42 and 17 lead to a finding.
        if (first < 0 || second < 0 || second > first)
            continue;
        // Either number may be the wrong one, but the finding, and with it the risk in the
        // summary, falls on the later line only.
        out.add(*b, FindingKind::NumberOutOfStep,
                u"Mottaget nummer " + b->receivedNumber + u" på " + Text(bandName(b->band)) +
                    (second == first ? u" är detsamma som " : u" är lägre än ") +
                    a->receivedNumber + u" på " + Text(bandName(a->band)) + u" kl " + a->time +
                    u" (rad " + lineNo(a->line) +
                    u"), som kördes före: ett av numren är troligen fel.");
    }
}

// ----- the times

void times(const JudgedLog& log, Collector& out) {
    // The lines stay in log order, not time order, since a step backwards is one of the things
    // looked for.
    std::vector<const JudgedLine*> timed;
    for (const JudgedLine& j : log.lines)
        if (!j.confirmsOnly && j.minute)
            timed.push_back(&j);
    if (timed.size() < 2)
        return;
    // Steps backwards are left out, as they say nothing about the usual pace.
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < timed.size(); ++i)
        if (*timed[i]->minute >= *timed[i - 1]->minute)
            gaps.push_back(*timed[i]->minute - *timed[i - 1]->minute);
    long long usual = 0;
    if (!gaps.empty()) {
        // Takes the middle gap, the upper of the two when their number is even, so that one long
        // break does not move the limit. Gaps of 1, 1, 2 and 30 minutes give 2.
        std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2),
                         gaps.end());
        usual = gaps[gaps.size() / 2];
    }
    // A usual gap of 2 sets the limit at 16 minutes. A usual gap of 1 would give 8, so 10 applies,
    // as it does when the usual gap is 0.
    const long long jump = std::max(kJumpMinutes, kJumpTimesUsualGap * usual);

    // The latest time so far: after a line that went back, the log going on
    // from where it was is no jump.
    const JudgedLine* latest = timed.front();
    for (std::size_t i = 1; i < timed.size(); ++i) {
        const JudgedLine& j = *timed[i];
        const JudgedLine& before = *timed[i - 1];
        // A step back is measured from the line just before, a jump from the latest time so far.
        // With 0730, 0710, 0731 the second line goes back, and the third is one minute after 0730,
        // not a jump of 21.
        if (*j.minute < *before.minute) {
            out.add(j, FindingKind::TimeBackwards,
                    u"Tiden " + j.time + (j.date != before.date ? u" " + j.date : Text()) +
                        u" är före " + before.time +
                        (j.date != before.date ? u" " + before.date : Text()) + u" på rad " +
                        lineNo(before.line) + u": går tiden bakåt, eller är den felskriven?");
        } else if (*j.minute - *latest->minute >= jump) {
            out.add(j, FindingKind::ClockJump,
                    toText(*j.minute - *latest->minute) + u" minuter sedan QSO:t kl " +
                        latest->time + u" på rad " + lineNo(latest->line) +
                        u": hoppade klockan, eller var det ett uppehåll?");
        }
        // Only a later minute moves the mark, so a jump is told from the first line of the latest
        // minute.
        if (*j.minute > *latest->minute)
            latest = &j;
    }
}

} // namespace

Review reviewLog(const Text& logText, const CallHistory* history) {
    const JudgedLog log = judgeAlone(logText);
    Review r;
    r.period = log.period;
    r.mode = log.mode;
    r.modeAssumed = log.modeAssumed;
    // False for a null history as well as an empty one; the checks below dereference the pointer
    // only when this is true.
    r.historyUsed = history && !history->empty();
    for (const JudgedLine& j : log.lines)
        r.qsoLines += j.confirmsOnly ? 0 : 1;

    Collector out;
    std::set<int> atRisk;
    committeeFindings(log, out);
    testDate(log, out, atRisk);
    // A line the committee already refuses is not held against the history: it has its finding and
    // gives no points to lose.
    if (r.historyUsed)
        for (const JudgedLine& j : log.lines)
            if (j.outcome == AloneOutcome::Counts && !j.call.empty()) {
                bustedCall(j, *history, out);
                locatorDiffers(j, log, *history, out);
            }
    numbersOutOfStep(log, out);
    times(log, out);

    // Findings on one line follow the order of the FindingKind values, so reordering that enum
    // changes what the operator sees first. Equal ones keep the order they were added in.
    std::stable_sort(out.findings.begin(), out.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         return a.line != b.line ? a.line < b.line : a.kind < b.kind;
                     });
    r.findings = std::move(out.findings);

    // From here a line is at risk whatever kind of finding it has, a mild question as much as a
    // refusal.
    for (const Finding& f : r.findings)
        atRisk.insert(f.line);
    r.summary.claimed = log.claimed;
    // scoreOf() hands over an index, while atRisk holds line numbers, hence the step through
    // log.lines. A duplicate cannot take the place of a line left out, as it has a finding of its
    // own.
    r.summary.ifAllErrors =
        log.scoreOf([&](std::size_t i) { return !atRisk.count(log.lines[i].line); });
    return r;
}

// The first four kinds borrow the committee's names, so that the preview and the committee use the
// same words; the rest are named here.
Text kindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Unreadable:
        return outcomeName(AloneOutcome::Unreadable);
    case FindingKind::OutsideTest:
        return outcomeName(AloneOutcome::OutsideTest);
    case FindingKind::OtherMode:
        return outcomeName(AloneOutcome::OtherMode);
    case FindingKind::Duplicate:
        return outcomeName(AloneOutcome::Duplicate);
    case FindingKind::TestDate:
        return u"Fel datum?";
    case FindingKind::FormalFault:
        return u"Formellt fel";
    case FindingKind::BustedCall:
        return u"Fel anrop?";
    case FindingKind::LocatorDiffers:
        return u"Annan lokator";
    case FindingKind::NumberOutOfStep:
        return u"Nummer i otakt";
    case FindingKind::TimeBackwards:
        return u"Tiden bakåt";
    case FindingKind::ClockJump:
        return u"Tidshopp?";
    }
    return Text();
}

Text testText(const Review& r) {
    Text out = u"Testen: ";
    out += r.mode ? contestOf(*r.mode) : Text(u"okänd");
    out += u", ";
    out += r.period ? r.period->text + u" UTC" : Text(u"ingen tid i loggen");
    // The note covers both the period and the mode and appears when either is assumed. Without a
    // period there is none, even if the mode was assumed.
    if (r.period && (r.period->assumed || (r.mode && r.modeAssumed)))
        out += u" (antagen efter loggen, som kommittén antar den när inget annat är sagt: "
               u"loggens trafiksätt, den timme då flest QSO ligger)";
    return out;
}

Text summaryText(const ReviewSummary& s) {
    auto plural = [](long long n, TextView one, TextView many) {
        return grouped(n) + u" " + Text(n == 1 ? one : many);
    };
    const ScoreFigures& c = s.claimed;
    Text out = u"Uppgiven poäng " + grouped(c.total()) + u" (" + plural(c.qsos(), u"QSO", u"QSO") +
               u", " + plural(c.multipliers(), u"multipel", u"multiplar") + u"). ";
    // The figures decide, not the number of findings: a finding on a line that adds nothing to the
    // score can still end in "Inget i riskzonen."
    if (s.qsosAtRisk() == 0 && s.multipliersAtRisk() == 0 && s.ifAllErrors.total() == c.total())
        return out + u"Inget i riskzonen.";
    out += u"I riskzonen: " + plural(s.qsosAtRisk(), u"QSO", u"QSO") + u" och " +
           plural(s.multipliersAtRisk(), u"multipel", u"multiplar") + u". Om alla fynd är fel: " +
           grouped(s.ifAllErrors.total()) + u" poäng.";
    return out;
}

} // namespace kvist::review
