#include "committee/qso_reader.h"

#include "core/calendar.h"
#include "core/log_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace kvist::committee {

namespace {

// The same reading for a line of bytes (the common case: a QSO line is
// ASCII whatever the file's encoding) and for a line of UTF-16 text.
template <class C> using View = std::basic_string_view<C>;

template <class C> char16_t unit(C c) {
    return static_cast<char16_t>(static_cast<std::make_unsigned_t<C>>(c));
}
template <class C> bool isBlank(C c) {
    return unit(c) <= u' ';
}
template <class C> bool isDigit(C c) {
    return unit(c) >= u'0' && unit(c) <= u'9';
}
template <class C> bool isLetter(C c) {
    const char16_t u = unit(c);
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}
template <class C> bool digitsOnly(View<C> t) {
    return std::all_of(t.begin(), t.end(), [](C c) { return isDigit(c); });
}
template <class C> Text textOf(View<C> t) {
    Text out;
    out.reserve(t.size());
    for (C c : t)
        out.push_back(unit(c));
    return out;
}
template <class C> View<C> trimmed(View<C> t) {
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}
template <class C> View<C> withoutZeros(View<C> number) {
    while (number.size() > 1 && unit(number[0]) == u'0')
        number.remove_prefix(1);
    return number;
}

// A short text in capitals, as a name: calls and locators are a few
// characters, so the capitals are made in place.
template <class C> NameId upperName(Names& names, View<C> t) {
    std::array<C, 32> buffer;
    if (t.size() > buffer.size())
        return names.add(TextView(upperAscii(textOf(t))));
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t u = unit(t[i]);
        buffer[i] = u >= u'a' && u <= u'z' ? static_cast<C>(t[i] - ('a' - 'A')) : t[i];
    }
    return names.add(View<C>(buffer.data(), t.size()));
}

template <class C> int numberAt(View<C> t, std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i)
        v = v * 10 + (unit(t[i]) - u'0');
    return v;
}

// A date "YYYY-MM-DD" with its month 1-12 and its day 1-31, as minuteOf
// takes it.
template <class C> std::optional<CalendarDate> dateOfView(View<C> date) {
    if (date.size() != 10 || unit(date[4]) != u'-' || unit(date[7]) != u'-')
        return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(date[i]))
            return std::nullopt;
    const CalendarDate d{numberAt(date, 0, 4), numberAt(date, 5, 2), numberAt(date, 8, 2)};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return std::nullopt;
    return d;
}

// A time "hhmm" from 0000 to 2359, as minutes of the day.
template <class C> std::optional<int> timeOfView(View<C> time) {
    if (time.size() != 4 || !digitsOnly(time))
        return std::nullopt;
    const int hh = numberAt(time, 0, 2), mm = numberAt(time, 2, 2);
    if (hh > 23 || mm > 59)
        return std::nullopt;
    return hh * 60 + mm;
}

// A date whose day lies within its month: the minute gives it back as
// written. (A day past the month's end runs on into the next month.)
bool canonical(const CalendarDate& d) {
    return d.day <= daysInMonth(d.year, d.month);
}

const long long kDay2000 = dayNumber({2000, 1, 1});

std::int32_t minuteOfDay(const CalendarDate& d, int minuteOfDay) {
    const long long m = (dayNumber(d) - kDay2000) * 24 * 60 + minuteOfDay;
    return m > INT32_MIN && m <= INT32_MAX ? static_cast<std::int32_t>(m) : kNoMinute;
}

// The minute of a date and a time, as minuteOf reads them.
// The name of `t` in capitals: `hint` when that is it (a log's own
// locator is the same on every line), else looked up.
template <class C> NameId upperName(Names& names, View<C> t, NameId hint) {
    const TextView known = names.text(hint);
    if (hint != kEmptyName && known.size() == t.size()) {
        bool same = true;
        for (std::size_t i = 0; i < t.size() && same; ++i) {
            const char16_t u = unit(t[i]);
            same = known[i] == (u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - 32) : u);
        }
        if (same)
            return hint;
    }
    return upperName(names, t);
}

template <class C> std::int32_t minuteOfView(View<C> date, View<C> time) {
    const std::optional<CalendarDate> d = dateOfView(date);
    const std::optional<int> t = timeOfView(time);
    return d && t ? minuteOfDay(*d, *t) : kNoMinute;
}

template <class C> bool canonicalDate(View<C> date) {
    const std::optional<CalendarDate> d = dateOfView(date);
    return d && canonical(*d);
}

constexpr std::array<QsoField, 12> kFields = {
    QsoField::Band,           QsoField::Mode,           QsoField::Date,
    QsoField::Time,           QsoField::OwnCall,        QsoField::SentReport,
    QsoField::SentNumber,     QsoField::OwnLocator,     QsoField::Call,
    QsoField::ReceivedReport, QsoField::ReceivedNumber, QsoField::ReceivedLocator,
};

// A field's span as the committee reads the program's line: the written
// columns, the numbers with the blank before them, as the check reads them.
constexpr Column spanOf(QsoField field) {
    return field == QsoField::SentNumber || field == QsoField::ReceivedNumber ? checked(field)
                                                                              : written(field);
}

template <class C> char16_t at(View<C> line, int column) {
    const auto i = static_cast<std::size_t>(column - 1);
    return i < line.size() ? unit(line[i]) : u' ';
}

template <class C> View<C> columnsOf(View<C> line, Column c) {
    const auto first = static_cast<std::size_t>(c.first - 1);
    if (first >= line.size())
        return {};
    return line.substr(first, static_cast<std::size_t>(c.length));
}

// At most one word in the span: no blank between two non-blank characters.
template <class C> bool oneWord(View<C> line, Column c) {
    bool seen = false, gap = false;
    for (int col = c.first; col < c.first + c.length; ++col) {
        const char16_t ch = at(line, col);
        if (ch == u'\t')
            return false;
        if (ch <= u' ') {
            gap = seen;
        } else {
            if (gap)
                return false;
            seen = true;
        }
    }
    return true;
}

template <class C> bool inColumns(View<C> line) {
    if (line.size() < 4 || unit(line[0]) != u'Q' || unit(line[1]) != u'S' ||
        unit(line[2]) != u'O' || unit(line[3]) != u':')
        return false;
    // A blank after every field but the last; nothing after the last.
    for (std::size_t i = 0; i + 1 < kFields.size(); ++i)
        if (at(line, written(kFields[i]).end()) != u' ')
            return false;
    for (auto i = static_cast<std::size_t>(written(QsoField::ReceivedLocator).end() - 1);
         i < line.size(); ++i)
        if (!isBlank(line[i]))
            return false;
    for (QsoField f : kFields)
        if (!oneWord(line, spanOf(f)))
            return false;
    // Reports and numbers hold digits: a line of another program that lacks
    // a field can fall into these columns, but then a call or a locator
    // stands where a number belongs.
    for (QsoField f : {QsoField::SentReport, QsoField::SentNumber, QsoField::ReceivedReport,
                       QsoField::ReceivedNumber})
        for (C ch : columnsOf(line, spanOf(f)))
            if (!isDigit(ch) && unit(ch) != u' ')
                return false;
    return true;
}

// Letters and digits (and "/" between parts), with a letter among them: a
// report or a number is no call.
template <class C> bool looksLikeCall(View<C> t) {
    bool letter = false;
    for (C c : t) {
        if (isLetter(c))
            letter = true;
        else if (!isDigit(c) && unit(c) != u'/')
            return false;
    }
    return letter && unit(t.front()) != u'/' && unit(t.back()) != u'/';
}

// A locator begins with two letters; what follows is judged when it is
// compared, so that a locator copied wrong is a busted exchange.
template <class C> bool looksLikeLocator(View<C> t) {
    if (t.size() < 2 || t.size() > 8 || !isLetter(t[0]) || !isLetter(t[1]))
        return false;
    return std::all_of(t.begin(), t.end(), [](C c) { return isLetter(c) || isDigit(c); });
}

// A square or a subsquare in the rules' form, in either case. A worked
// call never has this form.
template <class C> bool locatorForm(View<C> t) {
    const ContestRules& rules = contestRules();
    if (t.size() != rules.squareLength && t.size() != rules.locatorMaxLength)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t c = unit(t[i]);
        if (!rules.locatorCharOk(i, c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c))
            return false;
    }
    return true;
}

template <class C> std::optional<long long> kHzOf(View<C> t) {
    if (t.empty() || t.size() > 6 || !digitsOnly(t))
        return std::nullopt;
    long long v = 0;
    for (C c : t)
        v = v * 10 + (unit(c) - u'0');
    return v;
}

template <class C> std::optional<LineMode> modeOfWord(View<C> t) {
    if (t.size() > 3)
        return std::nullopt;
    std::array<char16_t, 3> upper{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t u = unit(t[i]);
        upper[i] = u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - u'a' + u'A') : u;
    }
    const ModeRule* m = contestRules().modeOfField(TextView(upper.data(), t.size()));
    if (!m)
        return std::nullopt;
    return m->mode == Mode::Cw ? LineMode::Cw : LineMode::Phone;
}

Text quoted(const Text& t) {
    return u"\"" + t + u"\"";
}

// "80 m (3500-3800 kHz) eller 40 m (7000-7200 kHz)", lowest band first.
Text bandsText() {
    std::vector<const BandRule*> bands;
    for (const BandRule& b : contestRules().bands)
        bands.push_back(&b);
    std::sort(bands.begin(), bands.end(),
              [](const BandRule* a, const BandRule* b) { return a->lowKHz < b->lowKHz; });
    Text out;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        Text label(bands[i]->label);
        if (!label.empty() && label.back() == u'm')
            label.insert(label.size() - 1, u" ");
        if (i > 0)
            out += i + 1 == bands.size() ? u" eller " : u", ";
        out +=
            label + u" (" + toText(bands[i]->lowKHz) + u"-" + toText(bands[i]->highKHz) + u" kHz)";
    }
    return out;
}

// "CW, PH eller SSB": the modes and their other names.
Text modesText() {
    std::vector<Text> names;
    for (const ModeRule& m : contestRules().modes)
        names.emplace_back(m.field);
    for (const ModeRule& m : contestRules().modes)
        if (!m.alias.empty())
            names.emplace_back(m.alias);
    Text out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? u"" : i + 1 == names.size() ? u" eller " : u", ") + names[i];
    return out;
}

// The words of a line after its tag; at most 16 are kept, more are counted.
template <class C> struct Words {
    // Left as it is but for the words found.
    struct Span {
        const C* start;
        std::size_t size;
    } w[16];
    std::size_t count = 0;

    explicit Words(View<C> text) {
        if constexpr (sizeof(C) == 1 && std::endian::native == std::endian::little) {
            splitBytes(text);
            return;
        }
        const C* p = text.data();
        const C* const end = p + text.size();
        while (p != end) {
            while (p != end && isBlank(*p))
                ++p;
            const C* start = p;
            while (p != end && !isBlank(*p))
                ++p;
            if (p != start) {
                if (count < std::size(w))
                    w[count] = {start, static_cast<std::size_t>(p - start)};
                ++count;
            }
        }
    }
    View<C> operator[](std::size_t i) const { return View<C>(w[i].start, w[i].size); }

  private:
    // The same split eight bytes at a time: the bytes above the blank give
    // a mask, and each change between blank and not a word's start or end.
    // (The bytes of a line read this way are ASCII; the first byte of the
    // eight is the lowest, as on a little-endian machine.)
    void splitBytes(View<C> text) {
        const C* const base = text.data();
        const std::size_t n = text.size();
        std::uint64_t inWord = 0; // the last byte before was part of a word
        std::size_t start = 0;
        for (std::size_t at = 0; at < n; at += 8) {
            std::uint64_t x = 0;
            if (at + 8 <= n)
                std::memcpy(&x, base + at, 8);
            else
                for (std::size_t i = at; i < n; ++i)
                    x |= static_cast<std::uint64_t>(static_cast<unsigned char>(base[i]))
                         << (8 * (i - at));
            // High bit of each byte: the byte is above the blank (0x21 and
            // up); zeros past the end are blanks.
            const std::uint64_t above =
                (((x & 0x7F7F7F7F7F7F7F7Full) + 0x5F5F5F5F5F5F5F5Full) | x) & 0x8080808080808080ull;
            const std::uint64_t mask = ((above >> 7) * 0x0102040810204080ull) >> 56;
            std::uint64_t changes = (mask ^ ((mask << 1) | inWord)) & 0xFF;
            while (changes != 0) {
                const int bit = __builtin_ctzll(changes);
                changes &= changes - 1;
                const std::size_t position = at + static_cast<std::size_t>(bit);
                if ((mask >> bit) & 1) {
                    start = position;
                } else {
                    if (count < std::size(w))
                        w[count] = {base + start, position - start};
                    ++count;
                }
            }
            inWord = (mask >> 7) & 1;
        }
        if (inWord) {
            if (count < std::size(w))
                w[count] = {base + start, n - start};
            ++count;
        }
    }
};

// The fields of a line read by its words, as views into the line.
template <class C> struct FieldViews {
    Band band = Band::None;
    LineMode mode = LineMode::Other;
    View<C> frequency, modeWord, date, time;
    CalendarDate day;
    int minuteOfDay = 0;
    struct Exchange {
        View<C> call, report, number, locator;
    } sent, received;
};

template <class C> std::size_t tagLength(View<C> line) {
    return line.size() >= 6 && unit(line[0]) == u'X' && unit(line[1]) == u'-' ? 6 : 4;
}

// The fields, or why not: the line's words after its tag.
template <class C> std::optional<FieldViews<C>> fieldViews(const Words<C>& w, Text& problem) {
    if (w.count < 12 || w.count > 13) {
        problem = toText(static_cast<long long>(w.count)) + u" fält, ska vara 12 eller 13";
        return std::nullopt;
    }
    auto fail = [&](TextView what, View<C> value) {
        problem = Text(what) + u" " + quoted(textOf(value));
        return std::nullopt;
    };
    FieldViews<C> f;
    f.frequency = w[0];
    const std::optional<long long> kHz = kHzOf(w[0]);
    const BandRule* band = kHz ? contestRules().bandOfKHz(*kHz) : nullptr;
    if (!band)
        return fail(u"frekvensen är inte " + bandsText() + u":", w[0]);
    f.band = band->band;
    f.modeWord = w[1];
    const std::optional<LineMode> mode = modeOfWord(w[1]);
    if (!mode)
        return fail(u"trafiksättet är inte " + modesText() + u":", w[1]);
    f.mode = *mode;
    const std::optional<CalendarDate> day = dateOfView(w[2]);
    if (!day)
        return fail(u"datumet är inget datum (ÅÅÅÅ-MM-DD):", w[2]);
    f.date = w[2];
    f.day = *day;
    const std::optional<int> minuteOfDay = timeOfView(w[3]);
    if (!minuteOfDay)
        return fail(u"tiden är ingen tid (TTMM):", w[3]);
    f.minuteOfDay = *minuteOfDay;
    f.time = w[3];
    f.sent = {w[4], w[5], w[6], w[7]};
    f.received = {w[8], w[9], w[10], w[11]};
    for (const auto* e : {&f.sent, &f.received}) {
        if (!looksLikeCall(e->call))
            return fail(u"anropet är ingen anropssignal:", e->call);
        if (!digitsOnly(e->report) || e->report.size() < 2 || e->report.size() > 3)
            return fail(u"rapporten är ingen RS(T):", e->report);
        if (!digitsOnly(e->number) || e->number.size() > 6)
            return fail(u"numret är inget nummer:", e->number);
        if (!looksLikeLocator(e->locator))
            return fail(u"lokatorn är ingen lokator:", e->locator);
    }
    if (w.count == 13 && (!digitsOnly(w[12]) || w[12].size() > 2))
        return fail(u"sändarnumret är inget nummer:", w[12]);
    return f;
}

// The call as the score tells calls apart: trimmed, its first ten
// characters.
template <class C> View<C> scoredView(View<C> call) {
    return trimmed(call).substr(0, contestRules().comparedCallLength);
}

template <class C>
LineReading readColumns(View<C> line, Names& names, QsoRecord& q, NameId ownLocator) {
    LineReading r;
    r.columns = true;
    const View<C> call = scoredView(columnsOf(line, written(QsoField::Call)));
    const View<C> frequency = trimmed(columnsOf(line, written(QsoField::Band)));
    const Band band = frequency.empty()            ? Band::None
                      : unit(frequency[0]) == u'7' ? Band::M40
                      : unit(frequency[0]) == u'3' ? Band::M80
                                                   : Band::None;
    q.scored = true;
    q.call = upperName(names, call);
    q.readable = !call.empty();
    // The score counts a line of neither band on 80 m; a line that cannot
    // be read shows the band it names.
    q.band = q.readable && band == Band::None ? Band::M80 : band;
    const std::optional<LineMode> mode =
        modeOfWord(trimmed(columnsOf(line, written(QsoField::Mode))));
    q.mode = mode.value_or(LineMode::Other);
    const View<C> date = columnsOf(line, written(QsoField::Date));
    const View<C> time = columnsOf(line, written(QsoField::Time));
    q.minute = minuteOfView(date, time);
    if (!q.timed()) {
        r.date = textOf(date);
        r.time = textOf(time);
    } else if (!canonicalDate(date)) {
        r.date = textOf(date);
    }
    // The numbers as the check reads them, with the blank before each.
    q.sentNumber = SerialText(trimmed(columnsOf(line, checked(QsoField::SentNumber))));
    q.receivedNumber = SerialText(trimmed(columnsOf(line, checked(QsoField::ReceivedNumber))));
    q.ownLocator =
        upperName(names, trimmed(columnsOf(line, written(QsoField::OwnLocator))), ownLocator);
    q.receivedLocator =
        upperName(names, trimmed(columnsOf(line, written(QsoField::ReceivedLocator))));
    return r;
}

// What can be read of a line that cannot be read whole: the band its
// frequency names, and, where the fields stand in their places, the time
// and the worked call.
template <class C> void readPartly(const Words<C>& w, Names& names, QsoRecord& q) {
    if (w.count == 0)
        return;
    const std::optional<long long> kHz = kHzOf(w[0]);
    if (const BandRule* band = kHz ? contestRules().bandOfKHz(*kHz) : nullptr)
        q.band = band->band;
    if (w.count < 12 || w.count > 13 || q.band == Band::None)
        return;
    q.mode = modeOfWord(w[1]).value_or(LineMode::Other);
    q.minute = minuteOfView(w[2], w[3]);
    const View<C> call = w[8];
    if (!q.timed() || !looksLikeCall(call) || locatorForm(call) || digitsOnly(call))
        return;
    q.call = upperName(names, scoredView(call));
    if (digitsOnly(w[6]))
        q.sentNumber = SerialText(withoutZeros(w[6]));
    q.partial = true;
}

template <class C>
LineReading readFields(View<C> line, Names& names, QsoRecord& q, NameId ownLocator) {
    LineReading r;
    const Words<C> w(line.substr(std::min(tagLength(line), line.size())));
    const std::optional<FieldViews<C>> f = fieldViews(w, r.problem);
    if (!f) {
        readPartly(w, names, q);
        return r;
    }
    q.readable = true;
    q.scored = true;
    q.band = f->band;
    q.mode = f->mode;
    q.minute = minuteOfDay(f->day, f->minuteOfDay);
    if (q.timed() && !canonical(f->day))
        r.date = textOf(f->date);
    q.call = upperName(names, scoredView(f->received.call));
    q.sentNumber = SerialText(withoutZeros(f->sent.number));
    q.receivedNumber = SerialText(withoutZeros(f->received.number));
    q.ownLocator = upperName(names, f->sent.locator, ownLocator);
    q.receivedLocator = upperName(names, f->received.locator);
    return r;
}

template <class C> bool xQsoTag(View<C> line) {
    static constexpr char16_t kTag[] = u"X-QSO:";
    if (line.size() < 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (unit(line[i]) != kTag[i])
            return false;
    return true;
}

template <class C>
LineReading readLine(View<C> line, Names& names, QsoRecord& q, NameId ownLocator) {
    const bool xQso = xQsoTag(line);
    LineReading r = !xQso && inColumns(line) ? readColumns(line, names, q, ownLocator)
                                             : readFields(line, names, q, ownLocator);
    if (xQso) {
        q.confirmsOnly = true;
        q.scored = false;
    }
    return r;
}

} // namespace

TextView withoutLeadingZeros(TextView number) {
    return withoutZeros(number);
}

bool beginsWithXQsoTag(TextView line) {
    return xQsoTag(line);
}

bool inProgramLayout(TextView line) {
    return isQsoLine(line) && inColumns(line);
}

QsoReading readQsoFields(TextView line) {
    QsoReading r;
    const Words<char16_t> w(line.substr(std::min(tagLength(line), line.size())));
    const std::optional<FieldViews<char16_t>> f = fieldViews(w, r.problem);
    if (!f)
        return r;
    QsoFields12 out;
    out.band = f->band;
    out.frequency = Text(f->frequency);
    out.mode =
        Text(contestRules().modeRule(f->mode == LineMode::Cw ? Mode::Cw : Mode::Phone).field);
    out.date = Text(f->date);
    out.time = Text(f->time);
    out.ownCall = upperAscii(f->sent.call);
    out.sentReport = Text(f->sent.report);
    out.sentNumber = Text(withoutZeros(f->sent.number));
    out.ownLocator = upperAscii(f->sent.locator);
    out.call = upperAscii(f->received.call);
    out.receivedReport = Text(f->received.report);
    out.receivedNumber = Text(withoutZeros(f->received.number));
    out.receivedLocator = upperAscii(f->received.locator);
    r.fields = std::move(out);
    return r;
}

Text ownCallOfLine(TextView line) {
    if (inProgramLayout(line))
        return upperAscii(scoredView(columnsOf(line, written(QsoField::OwnCall))));
    const Words<char16_t> w(line.substr(std::min(tagLength(line), line.size())));
    Text problem;
    const std::optional<FieldViews<char16_t>> f = fieldViews(w, problem);
    return f ? upperAscii(scoredView(f->sent.call)) : Text();
}

LineReading readQsoLine(std::string_view asciiLine, Names& names, QsoRecord& record,
                        NameId ownLocator) {
    return readLine(asciiLine, names, record, ownLocator);
}

LineReading readQsoLine(TextView line, Names& names, QsoRecord& record, NameId ownLocator) {
    return readLine(line, names, record, ownLocator);
}

} // namespace kvist::committee
