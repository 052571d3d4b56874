// The report that goes back to each operator. A run writes ten thousand of
// them, so each is written straight into its UTF-8 bytes.
#include "committee/reports.h"

#include "committee/log_judgement.h"
#include "committee/output_text.h"
#include "committee/report_parts.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kvist::committee {

using namespace report;

namespace {

// What every report of a run shares, made once for all of them: the
// outcomes' names, the lines on the test and the tolerance, the tables a
// station can be placed in, each station's name as the reports give it.
class ReportParts {
  public:
    // The results are kept by reference and must outlive this object. labels_ gets one empty
    // string for each log here, and label() fills each in when a report first needs it.
    explicit ReportParts(const Results& r) : r_(r), labels_(r.logs.size()) {
        for (Outcome o : kAllOutcomes) {
            appendPrintable(outcomes_[indexOf(o)], outcomeName(o));
            // Counted before the name becomes UTF-8, where å, ä and ö take two bytes each, so that
            // the outcome column can be padded by characters.
            outcomeSizes_[indexOf(o)] = outcomeName(o).size();
        }
        appendPrintable(settings_, u"Tidstolerans " + minutesText(r.settings.toleranceMinutes) +
                                       u". Godkända utfall: " + standingList(r.settings) + u".");
        settings_ += '\n';
        appendPrintable(settings_, u"Testen: " + testText(r) + u".");
        settings_ += '\n';
        std::size_t table = 0;
        // Only ranked tables take a place, in the order stationTables() gives them. placing()
        // pairs these texts with StationResult::ranks by index alone, so both must keep the same
        // order, and there is room for no more than three ranked tables.
        for (const Table& t : stationTables(r))
            if (t.ranked) {
                std::string& after = tables_[table++];
                appendPrintable(after, u" av " + toText(static_cast<long long>(t.rows->size())) +
                                           u" i " + t.title);
            }
    }

    const Results& results() const { return r_; }
    std::string_view outcome(Outcome o) const { return outcomes_[indexOf(o)]; }
    // How many characters the outcome's name has.
    std::size_t outcomeSize(Outcome o) const { return outcomeSizes_[indexOf(o)]; }
    // "Tidstolerans 5 minuter. Godkända utfall: ...", "Testen: ...", each a
    // line.
    std::string_view settings() const { return settings_; }
    // " av 12 i SINGLE-OP" for the ranked tables in their order.
    const std::array<std::string, 3>& tables() const { return tables_; }
    // Makes the name at its first use and keeps it for later reports. The returned view stays good
    // because labels_ is never resized and a filled label is not changed again. The cache is
    // written from a const method without a lock, so one ReportParts belongs to one thread at a
    // time.
    std::string_view label(int l) const {
        std::string& label = labels_[static_cast<std::size_t>(l)];
        if (label.empty())
            appendLabel(label, r_, l);
        return label;
    }
    // A place for the offsets of a station's confirmed QSOs.
    std::vector<long long>& offsets() const { return offsets_; }

  private:
    const Results& r_;
    std::array<std::string, kOutcomeCount> outcomes_;
    std::array<std::size_t, kOutcomeCount> outcomeSizes_{};
    std::string settings_;
    std::array<std::string, 3> tables_;
    mutable std::vector<std::string> labels_;
    // Working space for clockOffset(), which empties it before use. Kept here so that its memory
    // is used again from one report to the next.
    mutable std::vector<long long> offsets_;
};

void writeReport(const ReportParts& parts, int l, std::string& out);

// A report's text, line by line, at the end of a buffer that every report
// uses in turn. Texts from the logs go in printable.
class Writer {
  public:
    Writer(const ReportParts& parts, std::string& out) : parts_(parts), out_(out) {}

    // Bytes go in as they are, so this is for the report's own words and for text already made
    // printable. Text from a log must come as Text or TextView, whose overloads pass it through
    // appendPrintable().
    Writer& operator<<(std::string_view utf8) {
        out_ += utf8;
        return *this;
    }
    Writer& operator<<(const char* utf8) { return *this << std::string_view(utf8); }
    Writer& operator<<(TextView text) {
        appendPrintable(out_, text);
        return *this;
    }
    Writer& operator<<(const Text& text) { return *this << TextView(text); }
    Writer& operator<<(long long n) {
        // The longest 64-bit number, -9223372036854775808, has 20 characters, so to_chars cannot
        // run out of room and its error code needs no test.
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        out_.append(digits, static_cast<std::size_t>(end - digits));
        return *this;
    }
    Writer& operator<<(Outcome o) { return *this << parts_.outcome(o); }
    Writer& operator<<(const SerialText& n) {
        n.appendTo(out_);
        return *this;
    }
    // int and std::size_t have overloads of their own because an int would otherwise convert
    // equally well to long long and to std::size_t, and the call would be ambiguous. The cast
    // picks the long long overload and keeps this one from calling itself.
    Writer& operator<<(int n) { return *this << static_cast<long long>(n); }
    Writer& operator<<(std::size_t n) { return *this << static_cast<long long>(n); }
    // A line of the file as written.
    Writer& line(const Results& r, LineRef ref) {
        appendLineText(out_, r, ref);
        return *this;
    }
    // A station by its call, or its file's name.
    Writer& station(const Results&, int l) { return *this << parts_.label(l); }
    // A number of the line in its file.
    Writer& lineNo(const Results& r, LineRef ref) {
        // QsoRecord::line counts from 0 and the reports count from 1: a line stored as 20 is
        // printed as 21.
        return *this << static_cast<long long>(qsoAt(r, ref).line + 1);
    }
    // Text padded with blanks to `width` characters, on the left or right.
    Writer& padded(std::string_view utf8, std::size_t width, bool right) {
        // The width is in characters, not bytes: "Poäng" is six bytes but five characters, so a
        // width of 7 adds two blanks. Text wider than the column is written whole and pushes the
        // rest of the row to the right.
        const std::size_t chars = charactersIn(utf8);
        const std::size_t fill = chars < width ? width - chars : 0;
        if (right)
            out_.append(fill, ' ');
        out_ += utf8;
        if (!right)
            out_.append(fill, ' ');
        return *this;
    }
    Writer& padded(long long n, std::size_t width) {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        return padded(std::string_view(digits, static_cast<std::size_t>(end - digits)), width,
                      true);
    }
    void end() { out_ += '\n'; }
    const ReportParts& parts() const { return parts_; }

  private:
    static std::size_t charactersIn(std::string_view utf8) {
        std::size_t n = 0;
        // In UTF-8 each byte after a character's first has 10 as its top bits. Counting the other
        // bytes counts characters: "ä" is C3 A4, where C3 counts and A4 does not.
        for (char c : utf8)
            n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return n;
    }
    const ReportParts& parts_;
    std::string& out_;
};

// The head of a line's entry: "Rad 21: Saknas i loggen hos SM5TLA".
void outcomeLine(Writer& w, const Results& r, LineRef line, const Verdict& v) {
    // Writes no line end; the caller adds it. The cases below read otherLog and otherLine without
    // a test wherever their outcome implies another station's log or line, so a verdict must carry
    // them for those outcomes.
    w << "Rad " << static_cast<long long>(qsoAt(r, line).line + 1) << ": " << v.outcome;
    const StationLog& log = logAt(r, line.log);
    const QsoRecord& mine = qsoAt(r, line);
    // A lambda, so that the name is looked up only for the outcomes that print the worked call.
    auto call = [&] { return log.nameOf(mine.call); };
    switch (v.outcome) {
    case Outcome::Unreadable: {
        // An unreadable line without a noted problem is one that names no worked station, so the
        // text says that instead.
        const TextView problem = log.problemOf(line.qso);
        if (problem.empty())
            w << ", ingen körd station";
        else
            w << ": " << problem;
        return;
    }
    case Outcome::OutsidePeriod:
        w << ": "
          << outsidePeriodReason(log.dateOf(line.qso), log.timeOf(line.qso), *r.test.period);
        // Added only when the cross-check found the same QSO in another log under another date,
        // which tells the operator that the date is the likely mistake.
        if (v.otherLine && v.otherDate) {
            w << "; ";
            w.station(r, v.otherLine->log)
                << " har samma QSO den " << logAt(r, v.otherLine->log).dateOf(v.otherLine->qso);
        }
        return;
    case Outcome::WrongMode: {
        // When the whole log belongs to the other contest, that reason is given for the line.
        // Otherwise the line's own mode is set against the test's, with CW taken when the test has
        // no mode.
        if (const Text& other = resultAt(r, line.log).otherTest; !other.empty()) {
            w << ": " << other;
            return;
        }
        w << ": " << wrongModeReason(mine.mode, r.test.mode.value_or(Mode::Cw));
        return;
    }
    case Outcome::Duplicate:
        w << " av rad ";
        w.lineNo(r, *v.otherLine);
        return;
    case Outcome::Confirmed:
        w << " av ";
        w.station(r, *v.otherLog);
        return;
    case Outcome::BustedExchange: {
        w << ": ";
        // The number and the square can both differ, and then both are told with "; " between
        // them. The other station's side is what it sent: sentNumber and ownLocator of its line,
        // not what it received.
        if (v.numberDiffers) {
            w << "mottaget nummer " << mine.receivedNumber << ", ";
            w.station(r, *v.otherLog) << " sände " << qsoAt(r, *v.otherLine).sentNumber;
        }
        if (v.numberDiffers && v.locatorDiffers)
            w << "; ";
        if (v.locatorDiffers) {
            w << "mottagen FG " << log.locatorOf(mine.receivedLocator) << ", ";
            w.station(r, *v.otherLog)
                << " har "
                << logAt(r, v.otherLine->log).locatorOf(qsoAt(r, *v.otherLine).ownLocator);
        }
        return;
    }
    case Outcome::Uncheckable: {
        w << ": ";
        w.station(r, v.otherLine->log) << " rad ";
        w.lineNo(r, *v.otherLine) << " kan inte läsas";
        const TextView problem = logAt(r, v.otherLine->log).problemOf(v.otherLine->qso);
        if (!problem.empty())
            w << " (" << problem << ")";
        return;
    }
    case Outcome::BustedCall:
        w << ": " << call() << ", rätt anrop ";
        w.station(r, *v.otherLog);
        return;
    case Outcome::NotInLog:
        w << " hos ";
        w.station(r, *v.otherLog);
        return;
    case Outcome::Unverified:
        w << ": " << call() << " skickade ingen logg men finns i " << v.otherLogsWithCall
          << (v.otherLogsWithCall == 1 ? " annan logg" : " andra loggar");
        // tooFewLogs was settled when the verdicts were marked, and is not worked out again here.
        // The limit counts this log too, so with a limit of 2 one other log is enough.
        if (v.tooFewLogs)
            w << "; räknas inte, färre än " << r.settings.judging.unverifiedLogs
              << " loggar har anropet (--unverified-logs)";
        return;
    case Outcome::Unique:
        w << ": " << call() << " skickade ingen logg och finns inte i någon annan logg";
        return;
    }
}

// How far the other station's line is from this one, where that decided
// the outcome: " (12 minuter ifrån, på andra bandet)".
void apartText(Writer& w, const Results& r, LineRef mine, LineRef theirs) {
    const QsoRecord& a = qsoAt(r, mine);
    const QsoRecord& b = qsoAt(r, theirs);
    // A difference in time needs a minute on both lines. When either has none, only the band can
    // be told, and on the same band nothing is written, not even the brackets.
    const bool timed = a.timed() && b.timed();
    const bool otherBand = a.band != b.band;
    if (!timed && !otherBand)
        return;
    w << " (";
    if (timed)
        w << minutesText(static_cast<int>(std::llabs(static_cast<long long>(a.minute) - b.minute)))
          << " ifrån";
    if (timed && otherBand)
        w << ", ";
    if (otherBand)
        w << "på andra bandet";
    w << ")";
}

// The lines below an entry: this line, and the other station's.
void lineDetails(Writer& w, const Results& r, LineRef line, const Verdict& v) {
    w << "  Din rad: ";
    w.line(r, line).end();
    switch (v.outcome) {
    case Outcome::Duplicate:
        w << "  Rad ";
        w.lineNo(r, *v.otherLine) << ": ";
        w.line(r, *v.otherLine).end();
        break;
    case Outcome::Confirmed:
    case Outcome::BustedExchange:
    case Outcome::BustedCall:
    case Outcome::Uncheckable:
        w << "  ";
        w.station(r, *v.otherLog) << " rad ";
        w.lineNo(r, *v.otherLine) << ": ";
        w.line(r, *v.otherLine).end();
        break;
    case Outcome::Unreadable:
    case Outcome::OutsidePeriod:
    case Outcome::WrongMode:
        // What the other station's log has of the same QSO, when it was found.
        if (v.otherLine) {
            w << "  ";
            w.station(r, v.otherLine->log) << " rad ";
            w.lineNo(r, *v.otherLine) << ": ";
            w.line(r, *v.otherLine).end();
        }
        break;
    // otherLog is set for this outcome, but otherLine only when that log has a line near enough to
    // show. The text for the other case names both stations.
    case Outcome::NotInLog:
        if (v.otherLine) {
            w << "  Närmast hos ";
            w.station(r, *v.otherLog) << ", rad ";
            w.lineNo(r, *v.otherLine);
            apartText(w, r, line, *v.otherLine);
            w << ": ";
            w.line(r, *v.otherLine).end();
        } else {
            w << "  ";
            w.station(r, *v.otherLog) << " har ingen rad med ";
            w.station(r, line.log) << ".";
            w.end();
        }
        break;
    // Unverified and Unique end here: the worked station sent no log, so there is no line to show
    // beside the operator's own.
    default:
        break;
    }
}

// The median of this station's times less its confirmed partners' times,
// when it is two minutes or more either way and most of those QSOs agree
// on it (within a minute). Lines paired across a wrong date do not count.
void clockOffset(Writer& w, const Results& r, int l) {
    std::vector<long long>& offsets = w.parts().offsets();
    offsets.clear();
    const StationLog& log = logAt(r, l);
    for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q) {
        const Verdict& v = verdictAt(r, {l, q});
        // Both lines have a time: paired within the tolerance.
        if (v.outcome == Outcome::Confirmed && v.otherLine && !v.otherDate &&
            qsoAt(r, {l, q}).timed())
            offsets.push_back(v.minutesLater);
    }
    if (offsets.empty())
        return;
    // With an even count this is the upper of the two middle values. The offsets 3, 0, 3, 4 give
    // index 2 and a median of 3; three of the four lie within a minute of it, so the clock is
    // reported. nth_element leaves the list only partly sorted, which is enough for the count that
    // follows.
    const auto middle = offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2);
    std::nth_element(offsets.begin(), middle, offsets.end());
    const long long median = *middle;
    if (std::llabs(median) < 2)
        return;
    const auto agreeing = std::count_if(offsets.begin(), offsets.end(),
                                        [&](long long o) { return std::llabs(o - median) <= 1; });
    // More than half must agree: two of four is not enough, three of four is. Without this, widely
    // scattered times could be reported as one steady clock error.
    if (2 * static_cast<std::size_t>(agreeing) <= offsets.size())
        return;
    w.end();
    // The median is printed without its sign, and the word after it gives the direction: a
    // positive value means this station's times are later than its partners'.
    w << "Klockan: dina tider ligger i median " << minutesText(static_cast<int>(std::llabs(median)))
      << (median > 0 ? " efter" : " före") << " dina bekräftade motstationers (" << offsets.size()
      << " QSO).";
    w.end();
}

// The other logs' lines that busted this station's call or exchange.
void copiedWrong(Writer& w, const Results& r, int l) {
    // These references point into the other stations' logs, not into log l, so each verdict below
    // is the other station's judgement of its own line.
    const std::vector<LineRef>& lines = r.copiedWrong[static_cast<std::size_t>(l)];
    if (lines.empty())
        return;
    w.end();
    w << "Vem skrev fel om dig (andra loggars rader med ditt anrop eller meddelande fel):";
    w.end();
    for (const LineRef& line : lines) {
        const Verdict& v = verdictAt(r, line);
        const StationLog& theirs = logAt(r, line.log);
        const QsoRecord& q = qsoAt(r, line);
        w << "  ";
        w.station(r, line.log) << " rad ";
        w.lineNo(r, line) << ": " << v.outcome;
        // Any outcome but BustedCall is handled as a busted exchange. There the verdict's
        // otherLine points back to this station's own line, which holds what was really sent.
        if (v.outcome == Outcome::BustedCall) {
            w << ", skrev " << theirs.nameOf(q.call);
        } else {
            const QsoRecord& mine = qsoAt(r, *v.otherLine);
            if (v.numberDiffers)
                w << ", mottaget nummer " << q.receivedNumber << ", du sände " << mine.sentNumber;
            if (v.locatorDiffers)
                w << ", mottagen FG " << theirs.locatorOf(q.receivedLocator) << ", du har "
                  << logAt(r, l).locatorOf(mine.ownLocator);
        }
        w.end();
        w << "    ";
        w.line(r, line).end();
    }
}

void placing(Writer& w, const Results& r, int l) {
    const StationResult& s = resultAt(r, l);
    w << "Placering: ";
    // The reasons for no rank come first, and otherTest before the category, because a log of the
    // other contest can have a perfectly good category and still have no rank.
    if (!s.otherTest.empty())
        w << "rankas inte (" << s.otherTest << ")";
    else if (s.category == Category::Checklog)
        w << "rankas inte (CHECKLOG)";
    else if (s.category == Category::Other)
        w << "rankas inte (okänd kategori: " << s.categoryProblem << ")";
    else {
        // "1 av 12 i SINGLE-OP, 1 av 3 i ROOKIE".
        bool first = true;
        // Table t's text belongs to ranks[t], and 0 means not in that table. Ranks of 4, 0 and 2
        // give two parts, from the first and the third table, with one comma between them.
        for (std::size_t t = 0; t < s.ranks.size(); ++t)
            if (s.ranks[t] > 0) {
                w << (first ? "" : ", ") << s.ranks[t] << w.parts().tables()[t];
                first = false;
            }
    }
    w.end();
}

void scoreRow(Writer& w, std::string_view name, const CountedScore& s) {
    // These widths must match those of the heading row in writeReport(), or the figures no longer
    // stand under their titles.
    w.padded(name, 13, false)
        .padded(s.qsos(), 5)
        .padded(s.points(), 7)
        .padded(s.multipliers(), 6)
        .padded(s.total(), 8)
        .end();
}

// The program's own check, as "Kolla Loggen" shows it, and the header's
// mode where its lines contradict it.
void formalCheck(Writer& w, const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    w << "Formell kontroll (som \"Kolla Loggen\"):";
    w.end();
    std::vector<Text> messages = checkMessages(r, l);
    // Relies on checkMessages() putting the file name's warning last; in another order a different
    // message would be dropped.
    if (!log.fileNameWarning.empty())
        messages.pop_back(); // shown beside the file's name
    // Splits the list in two: the check's messages and the header's findings stand first, and what
    // follows are further faulty QSO lines. With three messages, one finding and six entries in
    // all, four are printed here and two under the next heading.
    const std::size_t fromCheck =
        log.check.messages.size() + r.headerFindings[static_cast<std::size_t>(l)].size();
    if (!log.programLayout)
        w << "  Loggen är skriven av ett annat program och kontrolleras inte så.";
    else if (!log.check.examined)
        w << "  Loggen har färre än 10 rader och kontrolleras inte.";
    else if (fromCheck == 0)
        w << "  Inga fel.";
    // Ends the line only when one of the sentences above was written, so this condition must cover
    // exactly the same cases. Header findings can still follow the sentence about another
    // program's log.
    if (!log.programLayout || !log.check.examined || fromCheck == 0)
        w.end();
    for (std::size_t i = 0; i < fromCheck; ++i) {
        w << "  " << messages[i];
        w.end();
    }
    if (messages.size() > fromCheck) {
        w << "Fler QSO-rader med fel:";
        w.end();
        for (std::size_t i = fromCheck; i < messages.size(); ++i) {
            w << "  " << messages[i];
            w.end();
        }
    }
    w.end();
}

// Every line that did not stand, with the other station's line; then the
// lines that stand without their exchange judged.
void linesNotStanding(Writer& w, const Results& r, int l) {
    const StationLog& log = logAt(r, l);
    std::vector<int> notStanding, unchecked;
    for (int q = 0; q < static_cast<int>(log.qsos.size()); ++q) {
        // Lines that only confirm another station's QSO claim none of their own, so they are
        // neither approved nor refused.
        if (log.qsos[static_cast<std::size_t>(q)].confirmsOnly)
            continue;
        const Verdict& v = verdictAt(r, {l, q});
        if (!v.stands)
            notStanding.push_back(q);
        else if (v.outcome == Outcome::Uncheckable)
            unchecked.push_back(q);
    }
    auto entries = [&](const std::vector<int>& lines) {
        for (int q : lines) {
            const Verdict& v = verdictAt(r, {l, q});
            // The text before has already ended its line, so this leaves an empty line ahead of
            // each entry.
            w.end();
            outcomeLine(w, r, {l, q}, v);
            w.end();
            lineDetails(w, r, {l, q}, v);
        }
    };
    if (notStanding.empty()) {
        w << "Alla QSO-rader godkändes.";
        w.end();
    } else {
        w << "QSO-rader som inte godkändes: " << notStanding.size();
        w.end();
        entries(notStanding);
    }
    if (!unchecked.empty()) {
        w.end();
        w << "QSO-rader som räknas fast de inte kunde kontrolleras: " << unchecked.size();
        w.end();
        entries(unchecked);
    }
}

} // namespace

// Gives the shared parts a name inside StationReports while ReportParts itself stays local to this
// source file.
struct StationReports::Parts : ReportParts {
    using ReportParts::ReportParts;
};

StationReports::StationReports(const Results& results) : parts_(std::make_unique<Parts>(results)) {}

// Defined here, where Parts is complete, because the unique_ptr must be able to delete it.
StationReports::~StationReports() = default;

// The view points into text_, which the next call overwrites. A caller that keeps a report must
// copy it first.
std::string_view StationReports::report(int l) {
    text_.clear();
    writeReport(*parts_, l, text_);
    return text_;
}

std::string stationReport(const Results& r, int l) {
    // The copy is made before the temporary StationReports, which owns the text, goes away. This
    // builds all the shared parts for a single report, so a run over many stations should keep one
    // StationReports instead.
    return std::string(StationReports(r).report(l));
}

namespace {

void writeReport(const ReportParts& parts, int l, std::string& out) {
    const Results& r = parts.results();
    const StationLog& log = logAt(r, l);
    const StationResult& s = resultAt(r, l);
    Writer w(parts, out);
    w << kReportFirstWords;
    w.station(r, l).end();
    (w << "Fil: " << log.fileName).end();
    if (!log.fileNameWarning.empty())
        (w << "Varning: " << log.fileNameWarning).end();
    (w << "Test: " << log.contest).end();
    (w << "Kategori: " << log.category).end();
    if (!log.overlay.empty())
        (w << "Overlay: " << log.overlay).end();
    if (!log.club.empty())
        (w << "Klubb: " << log.club).end();
    placing(w, r, l);
    w.end();
    w.padded("", 13, false)
        .padded("QSO", 5, true)
        .padded("Poäng", 7, true)
        .padded("Mult", 6, true)
        .padded("Totalt", 8, true)
        .end();
    // The claimed row is the program's own count over the log's lines, not the figure in its
    // header.
    scoreRow(w, "Uppgivet", log.claimed);
    scoreRow(w, "Kontrollerat", s.checked);
    if (s.penalty > 0)
        (w << "Varav straff: " << s.penalty << " QSO för rader med " << Outcome::BustedCall
           << " eller " << Outcome::NotInLog << ".")
            .end();
    // Compared as text, so the header's figure is shown when it differs from the program's count,
    // and also when the same number is written in another way.
    if (log.claimedScore && !log.claimedScore->empty() &&
        *log.claimedScore != toText(log.claimed.total()))
        (w << "Loggens CLAIMED-SCORE: " << *log.claimedScore).end();
    w.end();
    // The settings already end with a line end, so the one that follows makes an empty line.
    w << w.parts().settings();
    w.end();
    (w << "Utfall:").end();
    // Names are padded as far as the longest one shown needs.
    std::size_t width = 17;
    // The extra character keeps a blank after the longest name shown: a name of 20 characters
    // makes the column 21 wide, while names of up to 16 leave it at 17.
    for (Outcome o : kAllOutcomes)
        if (s.outcomes[indexOf(o)])
            width = std::max(width, w.parts().outcomeSize(o) + 1);
    for (Outcome o : kAllOutcomes)
        if (const int n = s.outcomes[indexOf(o)]) {
            w << "  ";
            w.padded(w.parts().outcome(o), width, false).padded(n, 5).end();
        }
    if (qsoLineCount(log) == 0)
        (w << "  Inga QSO-rader.").end();
    w.end();

    // formalCheck() ends with an empty line, while clockOffset() and copiedWrong() begin with one
    // and write nothing at all when they have nothing to tell. Moving a section therefore changes
    // the spacing.
    formalCheck(w, r, l);
    linesNotStanding(w, r, l);
    clockOffset(w, r, l);
    copiedWrong(w, r, l);
}

} // namespace

} // namespace kvist::committee
