#include "check/score.h"

#include <algorithm>
#include <utility>

namespace kvist {

namespace {

// The score looks for its first QSO line from this 0-based line on, right
// after the lines a header cannot do without; the check starts further down.
constexpr int kScoreFirstQsoLine = 2;
// The CLAIMED-SCORE line is sought among these 0-based lines.
constexpr int kClaimedFirst = 1;
constexpr int kClaimedLast = 9;
Text bandLine(TextView label, long long qsos, long long points, long long mults) {
    return Text(label) + rightAlign(qsos, 5) + rightAlign(points, 7) + rightAlign(mults, 6);
}

// A band's label as the report's first column has it: "40m ".
Text bandColumn(Band band) {
    return Text(bandName(band)) + u' ';
}

Text squaresLine(TextView label, const std::vector<Text>& squares) {
    Text t(label);
    for (const Text& s : squares) {
        t += u' ';
        t += s;
    }
    return t;
}

} // namespace

std::size_t NameList::slotOf(TextView name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (;; slot = (slot + 1) & mask) {
        const std::uint64_t s = slots_[slot];
        if (s == 0)
            return slot;
        if (static_cast<std::uint32_t>(s >> 32) == hash &&
            at(static_cast<std::uint32_t>(s) - 1) == name)
            return slot;
    }
}

void NameList::grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, 2 * old.size()), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t s : old) {
        if (s == 0)
            continue;
        std::size_t slot = static_cast<std::uint32_t>(s >> 32) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = s;
    }
}

bool NameList::add(TextView name) {
    if (2 * (entries_.size() + 1) > slots_.size())
        grow();
    const std::uint32_t hash = hashText(name);
    const std::size_t slot = slotOf(name, hash);
    if (slots_[slot] != 0)
        return false;
    entries_.push_back(
        {static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(name.size())});
    chars_ += name;
    slots_[slot] = (std::uint64_t{hash} << 32) | entries_.size();
    return true;
}

std::vector<TextView> NameList::items() const {
    std::vector<TextView> out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back(at(i));
    return out;
}

bool addCall(NameList& list, TextView call) {
    return list.add(call);
}

bool addSquare(NameList& list, TextView locator) {
    return list.add(contestRules().squareOf(locator));
}

Text rightAlign(long long number, int width) {
    const Text digits = toText(number);
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    return padLeft(digits.size() > w ? TextView(digits).substr(digits.size() - w) : digits, w);
}

Text ownSquare(TextView firstQsoLine) {
    return Text(contestRules().squareOf(trimView(fieldOf(firstQsoLine, QsoField::OwnLocator))));
}

TextView scoredCall(TextView call) {
    return trimView(call).substr(0, contestRules().comparedCallLength);
}

ScoredQso readScoredQso(TextView line) {
    return {scoredCall(fieldOf(line, QsoField::Call)),
            bandOf(fieldOf(line, QsoField::Band)) == Band::M40 ? Band::M40 : Band::M80,
            trimView(fieldOf(line, QsoField::ReceivedLocator))};
}

std::vector<int> scoredLines(const LogLines& lines) {
    std::vector<int> out;
    const int count = lines.count();
    for (int i = kScoreFirstQsoLine; i < count; ++i)
        if (isQsoLine(lines.line(i)))
            out.push_back(i);
    return out;
}

ScoreTally::ScoreTally(TextView ownSquare) : ownSquare_(ownSquare) {
    // The own square is in both lists from the start, so it never counts.
    addSquare(band40_.squares, ownSquare_);
    addSquare(band80_.squares, ownSquare_);
}

void ScoreTally::add(Band band, TextView call, TextView locator) {
    BandTally& t = band == Band::M40 ? band40_ : band80_;
    if (!addCall(t.calls, call))
        return;
    ++t.score.qsos;
    if (addSquare(t.squares, locator))
        ++t.score.multipliers;
}

Score ScoreTally::score() const {
    Score score;
    score.found = true;
    score.ownSquare = ownSquare_;
    score.band40 = band40_.score;
    score.band80 = band80_.score;
    // The multipliers are the squares after the own one.
    for (auto [tally, into] :
         {std::pair{&band40_, &score.band40}, std::pair{&band80_, &score.band80}})
        for (std::size_t i = 1; i < tally->squares.size(); ++i)
            into->squares.emplace_back(tally->squares.at(i));
    return score;
}

Score computeScore(const LogLines& lines) {
    return computeScore(lines, nullptr);
}

Score computeScore(const LogLines& lines, const std::function<bool(int)>& counts) {
    const int count = lines.count();
    int first = kScoreFirstQsoLine;
    Text line;
    for (; first < count; ++first) {
        line = lines.line(first);
        if (isQsoLine(line))
            break;
    }
    if (first >= count)
        return Score();
    ScoreTally tally(ownSquare(line));
    for (int i = first; i < count; ++i) {
        if (i > first)
            line = lines.line(i);
        if (!isQsoLine(line) || (counts && !counts(i)))
            continue;
        const ScoredQso q = readScoredQso(line);
        tally.add(q.band, q.call, q.locator);
    }
    return tally.score();
}

std::vector<Text> reportHead(const Score& s) {
    return {
        u"Preliminärt Resultat ",
        u"",
        u"Band  QSO  Poäng  Mult",
        bandLine(bandColumn(Band::M40), s.band40.qsos, s.band40.points(), s.band40.multipliers),
        bandLine(bandColumn(Band::M80), s.band80.qsos, s.band80.points(), s.band80.multipliers),
        bandLine(u"Sum ", s.qsos(), s.points(), s.multipliers()),
        u"",
        u"Totalt: " + toText(s.total()),
    };
}

std::vector<Text> reportTail(const Score& s) {
    return {
        u"",
        squaresLine(u"Multisar körda på " + Text(bandName(Band::M40)) + u": ", s.band40.squares),
        squaresLine(u"Multisar körda på " + Text(bandName(Band::M80)) + u": ", s.band80.squares),
    };
}

Text claimedScoreLine(long long total) {
    return headerLine(kClaimedScoreTag, toText(total));
}

int claimedScoreLineIndex(const LogLines& lines) {
    const int last = std::min(kClaimedLast, lines.count() - 1);
    for (int i = kClaimedFirst; i <= last; ++i)
        if (lines.line(i).find(kClaimedScoreTag) != Text::npos)
            return i;
    return -1;
}

} // namespace kvist
