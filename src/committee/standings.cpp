/*
 * Decides which category a log competes in and which of its lines count, and builds the ranked
 * tables and the club list. computeStandings first makes one result per log, in the logs' order;
 * from then on a station is known by its index, and sorting reads scores out of that list, so it
 * must be complete before a table is made. standingOf holds the one rule for whether a line
 * counts, and both the marks on the verdicts and the scores come from it.
 */
#include "committee/standings.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kvist::committee {

namespace {

// Upper case, blanks at the ends gone, blanks inside squeezed to one.
Text normalised(TextView t) {
    // A blank is only remembered and then written before the next visible character, so none is
    // left at either end. A tab and a space between "single-op" and "qrp" come out as one space.
    Text out;
    bool blank = false;
    for (char16_t c : upperAscii(trim(t))) {
        if (c <= u' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

// CHECKLOG must be the whole text and SINGLE-OP its first word, but QRP may stand anywhere after:
// "SINGLE-OP 80M QRP" gives SingleOpQrp.
Category categoryOf(TextView category) {
    Text c = normalised(category);
    if (c.substr(0, 13) == u"SINGLE-OP-QRP")
        c = u"SINGLE-OP QRP" + c.substr(13);
    std::vector<Text> words;
    // With `<=` an empty text still gives one empty word, so words.front() is valid.
    for (std::size_t at = 0; at <= c.size();) {
        const std::size_t blank = std::min(c.find(u' ', at), c.size());
        words.emplace_back(c.substr(at, blank - at));
        at = blank + 1;
    }
    if (c == u"CHECKLOG")
        return Category::Checklog;
    if (words.front() != u"SINGLE-OP")
        return Category::Other;
    return std::find(words.begin(), words.end(), u"QRP") != words.end() ? Category::SingleOpQrp
                                                                        : Category::SingleOp;
}

// CATEGORY-OPERATOR decides if it is filled in, and an unknown one is a problem even when CATEGORY
// could be placed. CATEGORY is the fallback.
Placing placeLog(const StationLog& log) {
    Placing p;
    const Text op = normalised(log.categoryOperator);
    if (!op.empty()) {
        if (op == u"CHECKLOG")
            p.category = Category::Checklog;
        else if (op == u"SINGLE-OP")
            p.category = Category::SingleOp;
        else
            p.problem = u"okänd CATEGORY-OPERATOR \"" + log.categoryOperator + u"\"";
    } else {
        p.category = categoryOf(log.category);
        if (p.category == Category::Other)
            p.problem = log.category.empty() ? Text(u"ingen CATEGORY eller CATEGORY-OPERATOR")
                                             : u"okänd CATEGORY \"" + log.category + u"\"";
    }
    // Holds for either header: SINGLE-OP with power QRP moves to SingleOpQrp, while a checklog
    // stays one.
    if (p.category == Category::SingleOp && normalised(log.categoryPower) == u"QRP")
        p.category = Category::SingleOpQrp;
    return p;
}

bool isRookie(TextView overlay) {
    return normalised(overlay) == u"ROOKIE";
}

// Without " - " the whole text is the key, as substr takes npos to mean the end. "Abc - Norra" and
// "abc" both give "ABC"; "INGEN" gives the empty key, which clubRows passes over.
Text clubKey(TextView club) {
    const std::size_t dash = club.find(u" - ");
    const Text key = normalised(club.substr(0, dash));
    if (key.empty() || key == u"INGEN")
        return {};
    return key;
}

// An unverified line also needs enough logs with the call, one being added to the count of other
// logs: with unverifiedLogs 3, one other log makes 2 and the line falls, two make 3 and it stands.
LineStanding standingOf(const Verdict& v, const StandingOutcomes& standing,
                        const Judging& judging) {
    LineStanding s;
    s.stands = standing.stands(v.outcome);
    if (s.stands && v.outcome == Outcome::Unverified &&
        v.otherLogsWithCall + 1 < judging.unverifiedLogs) {
        s.stands = false;
        s.tooFewLogs = true;
    }
    return s;
}

void markStanding(Verdicts& verdicts, const StandingOutcomes& standing, const Judging& judging) {
    for (std::vector<Verdict>& log : verdicts)
        for (Verdict& v : log) {
            const LineStanding s = standingOf(v, standing, judging);
            v.stands = s.stands;
            v.tooFewLogs = s.tooFewLogs;
        }
}

namespace {

// A station's lines per outcome and its checked score, the penalty QSOs
// taken off.
StationResult stationResult(const StationLog& log, const std::vector<Verdict>& verdicts,
                            const StandingOutcomes& standing, const Judging& judging,
                            std::optional<Mode> mode) {
    StationResult s;
    const Placing placing = placeLog(log);
    s.category = placing.category;
    s.categoryProblem = placing.problem;
    s.rookie = isRookie(log.overlay);
    // Only a known contest that differs counts; if the run or the log names none, otherTest stays
    // empty and the log can be ranked.
    if (const std::optional<Mode> test = testOfLog(log); mode && test && *test != *mode)
        s.otherTest = u"loggen gäller " + Text(contestName(*test)) + u", testen är " +
                      Text(contestName(*mode));
    for (std::size_t q = 0; q < log.qsos.size(); ++q)
        if (!log.qsos[q].confirmsOnly)
            ++s.outcomes[indexOf(verdicts[q].outcome)];
    s.checked = scoreOf(
        log, [&](std::size_t q) { return standingOf(verdicts[q], standing, judging).stands; });
    // Penalty QSOs come off the 80 m count first, then the 40 m one.
    s.penalty = static_cast<long long>(judging.penaltyQsos) *
                (s.outcomes[indexOf(Outcome::NotInLog)] + s.outcomes[indexOf(Outcome::BustedCall)]);
    // No count goes below zero: a penalty of 6 against 4 and 5 QSOs leaves 0 and 3. What the bands
    // cannot cover is dropped, while s.penalty keeps the full figure.
    long long left = s.penalty;
    for (BandCount* b : {&s.checked.band80, &s.checked.band40}) {
        const long long off = std::min(left, b->qsos);
        b->qsos -= off;
        left -= off;
    }
    return s;
}

// The order of the tables: best checked score first; equal scores by call,
// then by file.
class TableOrder {
  public:
    TableOrder(const std::vector<StationLog>& logs, const std::vector<StationResult>& stations)
        : logs_(logs), stations_(stations) {}

    long long score(int l) const { return stations_[static_cast<std::size_t>(l)].checked.total(); }
    bool byCall(int a, int b) const {
        const StationLog& la = logs_[static_cast<std::size_t>(a)];
        const StationLog& lb = logs_[static_cast<std::size_t>(b)];
        return std::tie(la.call, la.fileName) < std::tie(lb.call, lb.fileName);
    }
    bool operator()(int a, int b) const {
        if (score(a) != score(b))
            return score(a) > score(b);
        return byCall(a, b);
    }

  private:
    const std::vector<StationLog>& logs_;
    const std::vector<StationResult>& stations_;
};

// The stations best first, each with its rank; equal scores share one.
std::vector<RankedRow> ranked(std::vector<int> members, const TableOrder& order) {
    std::sort(members.begin(), members.end(), order);
    std::vector<RankedRow> rows;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Sorted scores 90, 80, 80, 70 get ranks 1, 2, 2, 4.
        const bool tie = i > 0 && order.score(members[i]) == order.score(members[i - 1]);
        rows.push_back({tie ? rows.back().rank : static_cast<int>(i) + 1, members[i]});
    }
    return rows;
}

// Clubs: the ranked stations by the club they name, best station first.
std::vector<ClubRow> clubRows(const std::vector<StationLog>& logs, std::vector<int> rankedStations,
                              const TableOrder& order) {
    std::map<Text, ClubRow> clubs;
    // Best first, so the log that opens a club's row is its best station and gives the row its
    // name.
    std::sort(rankedStations.begin(), rankedStations.end(), order);
    for (int l : rankedStations) {
        const Text key = clubKey(logs[static_cast<std::size_t>(l)].club);
        if (key.empty())
            continue;
        ClubRow& c = clubs[key];
        if (c.logs.empty()) {
            c.key = key;
            c.name = logs[static_cast<std::size_t>(l)].club;
        }
        c.logs.push_back(l);
        c.score += order.score(l);
    }
    std::vector<ClubRow> rows;
    for (auto& [key, row] : clubs)
        rows.push_back(std::move(row));
    // The rows come out of the map in key order, and the stable sort keeps that order among clubs
    // with equal scores.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ClubRow& a, const ClubRow& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].rank = i > 0 && rows[i].score == rows[i - 1].score ? rows[i - 1].rank
                                                                   : static_cast<int>(i) + 1;
    return rows;
}

} // namespace

Standings computeStandings(const std::vector<StationLog>& logs, const Verdicts& verdicts,
                           const StandingOutcomes& standing, const Judging& judging,
                           std::optional<Mode> mode) {
    Standings out;
    out.stations.reserve(logs.size());
    for (std::size_t l = 0; l < logs.size(); ++l)
        out.stations.push_back(stationResult(logs[l], verdicts[l], standing, judging, mode));
    const TableOrder order(logs, out.stations);

    std::vector<int> single, qrp, rookie, unranked;
    for (int l = 0; l < static_cast<int>(logs.size()); ++l) {
        const StationResult& s = out.stations[static_cast<std::size_t>(l)];
        if (!s.otherTest.empty()) {
            unranked.push_back(l);
            continue;
        }
        switch (s.category) {
        case Category::SingleOp:
            single.push_back(l);
            break;
        case Category::SingleOpQrp:
            qrp.push_back(l);
            break;
        case Category::Checklog:
        case Category::Other:
            unranked.push_back(l);
            // This `continue` goes to the next log, past the rookie test, so a rookie's checklog
            // is not in the rookie table.
            continue;
        }
        if (s.rookie)
            rookie.push_back(l);
    }
    out.singleOp = ranked(single, order);
    out.singleOpQrp = ranked(qrp, order);
    out.rookie = ranked(rookie, order);
    for (std::size_t t = 0; t < 3; ++t)
        for (const RankedRow& row : *std::array{&out.singleOp, &out.singleOpQrp, &out.rookie}[t])
            out.stations[static_cast<std::size_t>(row.log)].ranks[t] = row.rank;
    // By call, not score; rank 0 marks a row without a place, as ranked() starts at 1.
    std::sort(unranked.begin(), unranked.end(), [&](int a, int b) { return order.byCall(a, b); });
    for (int l : unranked)
        out.unranked.push_back({0, l});

    // Rookies are not added: they are in one of these two already and would count twice for their
    // club.
    std::vector<int> rankedStations = single;
    rankedStations.insert(rankedStations.end(), qrp.begin(), qrp.end());
    out.clubs = clubRows(logs, std::move(rankedStations), order);
    return out;
}

} // namespace kvist::committee
