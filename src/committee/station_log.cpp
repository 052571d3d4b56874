#include "committee/station_log.h"

#include "check/score.h"
#include "committee/output_text.h"
#include "committee/qso_reader.h"
#include "core/log_format.h"
#include "core/log_lines.h"
#include "files/file_names.h"

#include <algorithm>
#include <cstring>

namespace kvist::committee {

namespace {

constexpr char16_t kStartOfLogTag[] = u"START-OF-LOG:";

// The header's tag up to and with its colon, and the trimmed value after it.
struct HeaderField {
    TextView tag;
    Text value;
};
std::optional<HeaderField> headerField(TextView line) {
    const std::size_t colon = line.find(u':');
    if (colon == TextView::npos)
        return std::nullopt;
    return HeaderField{line.substr(0, colon + 1), trim(line.substr(colon + 1))};
}

// The line without the blanks and tabs at its end.
TextView withoutTrailingBlanks(TextView line) {
    while (!line.empty() && (line.back() == u' ' || line.back() == u'\t'))
        line.remove_suffix(1);
    return line;
}

bool beginsWith(std::string_view line, std::string_view tag) {
    return line.substr(0, tag.size()) == tag;
}

// The header values the tables show: the lines before the first QSO line,
// the first of each tag.
void readHeader(StationLog& log, const LogText& text) {
    std::optional<Text> callsign, category, categoryOperator, categoryPower, categoryMode, overlay,
        club, name, contest, version;
    for (std::size_t i = 0; i < text.lineCount(); ++i) {
        const std::string_view bytes = text.bytesOf(i);
        if (beginsWith(bytes, "QSO:") || beginsWith(bytes, "X-QSO:"))
            break;
        const Text line = text.line(i);
        const std::optional<HeaderField> f = headerField(line);
        if (!f)
            continue;
        auto keepFirst = [&](std::optional<Text>& into) {
            if (!into)
                into = f->value;
        };
        if (f->tag == kStartOfLogTag)
            keepFirst(version);
        else if (f->tag == kCallsignTag)
            keepFirst(callsign);
        else if (f->tag == kCategoryTag)
            keepFirst(category);
        else if (f->tag == u"CATEGORY-OPERATOR:")
            keepFirst(categoryOperator);
        else if (f->tag == u"CATEGORY-POWER:")
            keepFirst(categoryPower);
        else if (f->tag == u"CATEGORY-MODE:")
            keepFirst(categoryMode);
        else if (f->tag == kOverlayTag)
            keepFirst(overlay);
        else if (f->tag == kClubTag)
            keepFirst(club);
        else if (f->tag == kNameTag)
            keepFirst(name);
        else if (f->tag == kContestTag)
            keepFirst(contest);
        else if (f->tag == kClaimedScoreTag)
            keepFirst(log.claimedScore);
        else if (f->tag == kSoapboxTag && !f->value.empty())
            log.soapbox.push_back(f->value);
    }
    log.version = version.value_or(Text());
    log.callsign = callsign.value_or(Text());
    log.categoryOperator = categoryOperator.value_or(Text());
    log.categoryPower = categoryPower.value_or(Text());
    log.categoryMode = categoryMode.value_or(Text());
    log.category = category.value_or(Text());
    if (!category && categoryOperator)
        log.category = trim(log.categoryOperator + u" " + log.categoryPower);
    log.overlay = overlay.value_or(Text());
    log.club = club.value_or(Text());
    log.name = name.value_or(Text());
    log.contest = contest.value_or(Text());
    if (callsign)
        log.call = upperAscii(scoredCall(*callsign));
}

// A log file's lines as the program opens them for its check: the end
// line gone, each line without the blanks at its end, decoded when asked
// for. Only read.
class OpenedLines : public LogLines {
  public:
    explicit OpenedLines(const LogText& text) : text_(text) {
        count_ = static_cast<int>(text.lineCount());
        if (count_ > 0 && text.bytesOf(static_cast<std::size_t>(count_ - 1)) == "END-OF-LOG:")
            --count_;
    }
    int count() const override { return count_; }
    Text line(int i) const override {
        if (i < 0 || i >= count_)
            return {};
        Text t = text_.line(static_cast<std::size_t>(i));
        t.resize(withoutTrailingBlanks(t).size());
        return t;
    }
    Text text() const override {
        Text out;
        for (int i = 0; i < count_; ++i)
            out += (i > 0 ? u"\n" : u"") + line(i);
        return out;
    }
    void replace(int, const Text&) override {}
    void remove(int) override {}
    void insert(int, const Text&) override {}
    void append(const Text&) override {}
    void clear() override {}
    void setText(const Text&) override {}

  private:
    const LogText& text_;
    int count_ = 0;
};

// The program's own check, on the lines as the program opens the file,
// without their trailing blanks.
void checkAsTheProgramDoes(StationLog& log, const LogText& text) {
    const OpenedLines lines(text);
    log.check = checkLog(lines, log.callsign);
    // The check went through every QSO line when they follow each other
    // from below the header to the end of the QSO lines and none was
    // faulty: then no line has a fault of its own to add.
    bool allChecked = log.check.examined && !log.check.faultyLine && !log.qsos.empty() &&
                      log.qsos.front().line >= 5;
    for (std::size_t i = 1; allChecked && i < log.qsos.size(); ++i)
        allChecked = log.qsos[i].line == log.qsos[i - 1].line + 1;
    if (!allChecked)
        log.lineFaults = checkEveryQsoLine(lines, log.callsign);
}

// The calls and squares one score has met on each band: a small set of
// numbers, made empty for each score, that stays in the processor's
// nearest memory however many names the run has.
class MetSet {
  public:
    // Empty, with room for `count` numbers.
    void clear(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count)
            size *= 2;
        if (slots_.size() != size)
            slots_.assign(size, kFree);
        else
            std::fill(slots_.begin(), slots_.end(), kFree);
        count_ = 0;
    }
    // True when `n` is new to the set.
    bool meet(std::uint32_t n) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>((n * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        for (; slots_[slot] != kFree; slot = (slot + 1) & mask)
            if (slots_[slot] == n)
                return false;
        slots_[slot] = n;
        if (2 * ++count_ > slots_.size())
            rehash();
        return true;
    }

  private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
    void rehash() {
        std::vector<std::uint32_t> old(slots_.size() * 2, kFree);
        old.swap(slots_);
        count_ = 0;
        for (std::uint32_t n : old)
            if (n != kFree)
                meet(n);
    }
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
};

TextView noteOf(const std::vector<LineNote>& notes, int qso) {
    const auto it = std::lower_bound(notes.begin(), notes.end(), qso,
                                     [](const LineNote& n, int q) { return n.qso < q; });
    return it != notes.end() && it->qso == qso ? TextView(it->text) : TextView();
}

} // namespace

void ShownLines::add(int line, TextView text) {
    if (!lines_.empty() && line <= lines_.back())
        return; // added in order, each once
    lines_.push_back(line);
    starts_.push_back(static_cast<std::uint32_t>(utf8_.size()));
    utf8_ += toUtf8(text);
}

void ShownLines::addBytes(int line, std::string_view bytes, bool utf8) {
    if (!lines_.empty() && line <= lines_.back())
        return;
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!utf8 && !ascii) {
        add(line, decodeCp1252(bytes));
        return;
    }
    lines_.push_back(line);
    starts_.push_back(static_cast<std::uint32_t>(utf8_.size()));
    utf8_ += bytes;
}

std::optional<std::string_view> ShownLines::utf8(int line) const {
    const auto it = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (it == lines_.end() || *it != line)
        return std::nullopt;
    const auto i = static_cast<std::size_t>(it - lines_.begin());
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : utf8_.size();
    return std::string_view(utf8_).substr(starts_[i], end - starts_[i]);
}

std::optional<Text> ShownLines::find(int line) const {
    const std::optional<std::string_view> bytes = utf8(line);
    return bytes ? std::optional<Text>(fromUtf8(*bytes)) : std::nullopt;
}

TextView StationLog::problemOf(int qso) const {
    return noteOf(problems, qso);
}

Text StationLog::dateOf(int qso) const {
    const QsoRecord& q = qsos[static_cast<std::size_t>(qso)];
    const TextView written = noteOf(writtenDates, qso);
    return q.timed() && written.empty() ? dateOfMinute(q.minute) : Text(written);
}

Text StationLog::timeOf(int qso) const {
    const QsoRecord& q = qsos[static_cast<std::size_t>(qso)];
    const TextView written = noteOf(writtenTimes, qso);
    return q.timed() && written.empty() ? timeOfMinute(q.minute) : Text(written);
}

Text StationLog::lineText(int line) const {
    if (text && line >= 0 && static_cast<std::size_t>(line) < text->lineCount())
        return text->line(static_cast<std::size_t>(line));
    if (std::optional<Text> kept = shown.find(line))
        return std::move(*kept);
    return {};
}

std::size_t qsoLineCount(const StationLog& log) {
    std::size_t n = 0;
    for (const QsoRecord& q : log.qsos)
        n += q.confirmsOnly ? 0 : 1;
    return n;
}

std::optional<Text> callInFileName(TextView fileName) {
    const TextView stem = fileName.substr(0, fileName.find_first_of(u"_."));
    bool letter = false, digit = false;
    for (char16_t c : stem) {
        letter = letter || isAsciiUpper(c) || isAsciiLower(c);
        digit = digit || isAsciiDigit(c);
        if (!isAsciiUpper(c) && !isAsciiLower(c) && !isAsciiDigit(c) && c != u'-')
            return std::nullopt;
    }
    if (!letter || !digit || stem.size() < 3 || stem.size() > 16)
        return std::nullopt;
    return upperAscii(stem);
}

CountedScore scoreOf(const StationLog& log, const std::function<bool(std::size_t)>& counts) {
    CountedScore score;
    // The calls and squares met on 40 m and on 80 m.
    static thread_local std::array<MetSet, 4> met;
    for (MetSet& m : met)
        m.clear(log.qsos.size());
    Names& names = *log.names;
    const std::size_t squareLength = contestRules().squareLength;
    std::optional<LocatorId> ownSquare;
    for (std::size_t i = 0; i < log.qsos.size(); ++i) {
        const QsoRecord& q = log.qsos[i];
        if (!q.scored)
            continue;
        // The own square comes from the first QSO line, counted or not: it
        // belongs to the station, not to one QSO.
        if (!ownSquare)
            ownSquare = names.locatorPrefix(q.ownLocator, squareLength);
        if (counts && !counts(i))
            continue;
        // A line of neither band is scored on 80 m, as the program does.
        const int list = q.band == Band::M40 ? 0 : 2;
        BandCount& band = list == 0 ? score.band40 : score.band80;
        if (!met[static_cast<std::size_t>(list)].meet(q.call))
            continue;
        ++band.qsos;
        const LocatorId square = names.locatorPrefix(q.receivedLocator, squareLength);
        if (square != *ownSquare &&
            met[static_cast<std::size_t>(list) + 1].meet(static_cast<std::uint32_t>(square)))
            ++band.multipliers;
    }
    return score;
}

StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName,
                          std::shared_ptr<const LogText> text, bool keepText) {
    StationLog log;
    log.fileName = std::move(fileName);
    log.names = names;
    log.utf8 = text->utf8();
    const std::size_t count = text->lineCount();
    log.lineCount = static_cast<int>(count);
    // As the program opens a 2.0 log: the end line goes.
    if (count > 1 && text->bytesOf(0) == "START-OF-LOG: 2.0" &&
        text->bytesOf(count - 1) == "END-OF-LOG:")
        --log.lineCount;
    readHeader(log, *text);

    // The QSO lines, each in this program's columns or by its fields;
    // counted first, so that their list is made once at its size.
    std::size_t qsoLines = 0;
    for (std::size_t i = 0; i < count; ++i)
        qsoLines += beginsWith(text->bytesOf(i), "QSO:") || beginsWith(text->bytesOf(i), "X-QSO:");
    log.qsos.reserve(qsoLines);
    bool allInColumns = true;
    Text decoded;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view bytes = text->bytesOf(i);
        const bool xQso = beginsWith(bytes, "X-QSO:");
        if (!xQso && !beginsWith(bytes, "QSO:"))
            continue;
        QsoRecord q;
        q.line = static_cast<int>(i);
        LineReading r;
        if (text->ascii(i)) {
            r = readQsoLine(bytes, *names, q);
        } else {
            decoded = text->line(i);
            r = readQsoLine(TextView(decoded), *names, q);
        }
        if (q.readable && !q.confirmsOnly) {
            log.cwLines += q.mode == LineMode::Cw ? 1 : 0;
            log.phoneLines += q.mode == LineMode::Phone ? 1 : 0;
        }
        allInColumns = allInColumns && r.columns && !xQso;
        const int place = static_cast<int>(log.qsos.size());
        if (!r.problem.empty())
            log.problems.push_back({place, std::move(r.problem)});
        if (!r.date.empty())
            log.writtenDates.push_back({place, std::move(r.date)});
        if (!r.time.empty())
            log.writtenTimes.push_back({place, std::move(r.time)});
        log.qsos.push_back(q);
    }

    // The program's own format, judged by its own check.
    log.programLayout =
        count > 0 && withoutTrailingBlanks(text->line(0)) == TextView(kStartOfLog) && allInColumns;
    if (log.programLayout) {
        checkAsTheProgramDoes(log, *text);
    }
    log.claimed = scoreOf(log);

    // The station's call: the header's, else the first QSO line's own call.
    if (log.call.empty()) {
        for (const QsoRecord& q : log.qsos) {
            if (!q.readable || q.confirmsOnly)
                continue;
            log.call = ownCallOfLine(text->line(static_cast<std::size_t>(q.line)));
            break;
        }
    }
    // A file named for one station that holds another's log.
    const std::optional<Text> named = callInFileName(log.fileName);
    if (named && !log.call.empty() && *named != reportFileStem(log.call))
        log.fileNameWarning = u"CALLSIGN " + log.call + u" stämmer inte med filnamnet";
    if (keepText)
        log.text = std::move(text);
    return log;
}

StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName, std::string bytes) {
    return readStationLog(names, std::move(fileName),
                          std::make_shared<const LogText>(std::move(bytes)));
}

StationLog readStationLog(const std::shared_ptr<Names>& names, Text fileName, const Text& text) {
    return readStationLog(names, std::move(fileName), toUtf8(text));
}

} // namespace kvist::committee
