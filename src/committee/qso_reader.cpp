#include "committee/qso_reader.h"

#include "core/calendar.h"
#include "core/log_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// What kind of character each of the first 128 is, a bit for each kind:
// the fields are checked a character at a time without branching on it.
enum : std::uint8_t { kDigitChar = 1, kLetterChar = 2, kSlashChar = 4 };
constexpr std::array<std::uint8_t, 128> kCharKinds = [] {
    std::array<std::uint8_t, 128> kinds{};
    for (int c = '0'; c <= '9'; ++c)
        kinds[static_cast<std::size_t>(c)] = kDigitChar;
    for (int c = 'A'; c <= 'Z'; ++c)
        kinds[static_cast<std::size_t>(c)] = kLetterChar;
    for (int c = 'a'; c <= 'z'; ++c)
        kinds[static_cast<std::size_t>(c)] = kLetterChar;
    kinds['/'] = kSlashChar;
    return kinds;
}();
template <class C> inline std::uint8_t kindOf(C c) {
    const char16_t u = unit(c);
    return u < 128 ? kCharKinds[u] : 0;
}
// Every character of `t` is of one of `kinds`; and the kinds met, all
// together.
template <class C>
inline bool allOfKinds(View<C> t, std::uint8_t kinds, std::uint8_t* met = nullptr) {
    std::uint8_t seen = 0, wrong = 0;
    for (C c : t) {
        const std::uint8_t k = kindOf(c);
        seen |= k;
        wrong |= static_cast<std::uint8_t>(k == 0 || (k & ~kinds) != 0);
    }
    if (met)
        *met = seen;
    return wrong == 0;
}
template <class C> inline bool digitsOnly(View<C> t) {
    return allOfKinds(t, kDigitChar);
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

// A short text in capitals given to `take`: calls and locators are a few
// characters, so the capitals are made in place (in a buffer of N).
template <std::size_t N, class C, class Take> auto inCapitals(View<C> t, Take&& take) {
    std::array<C, N> buffer;
    if (t.size() > buffer.size())
        return take(TextView(upperAscii(textOf(t))));
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char16_t u = unit(t[i]);
        buffer[i] = u >= u'a' && u <= u'z' ? static_cast<C>(t[i] - ('a' - 'A')) : t[i];
    }
    return take(View<C>(buffer.data(), t.size()));
}

// A short text in capitals, as a name.
template <class C> NameId upperName(Names& names, View<C> t) {
    return inCapitals<32>(t, [&](auto text) { return names.add(text); });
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

// A locator in capitals, as a number.
template <class C> LocatorId upperLocator(Names& names, View<C> t) {
    return inCapitals<16>(t, [&](auto text) { return names.locator(text); });
}

// A date as a line has it, read once: the lines of a log have the same few
// dates, so the last one read is kept.
struct ReadDate {
    std::optional<CalendarDate> date;
    long long dayFrom2000 = 0; // when there is a date
    bool canonical = false;
};
template <class C> const ReadDate& readDate(View<C> date) {
    struct Kept {
        std::array<char16_t, 10> text{};
        bool valid = false;
        ReadDate read;
    };
    static thread_local Kept kept;
    if (date.size() == 10) {
        bool same = kept.valid;
        for (std::size_t i = 0; i < 10 && same; ++i)
            same = kept.text[i] == unit(date[i]);
        if (same)
            return kept.read;
        for (std::size_t i = 0; i < 10; ++i)
            kept.text[i] = unit(date[i]);
        kept.valid = true;
        kept.read = {};
        kept.read.date = dateOfView(date);
        if (kept.read.date) {
            kept.read.dayFrom2000 = dayNumber(*kept.read.date) - kDay2000;
            kept.read.canonical = canonical(*kept.read.date);
        }
        return kept.read;
    }
    static thread_local const ReadDate none;
    return none;
}

std::int32_t minuteAt(const ReadDate& d, int minuteOfDay) {
    const long long m = d.dayFrom2000 * 24 * 60 + minuteOfDay;
    return m > INT32_MIN && m <= INT32_MAX ? static_cast<std::int32_t>(m) : kNoMinute;
}

template <class C> std::int32_t minuteOfView(View<C> date, View<C> time) {
    const ReadDate& d = readDate(date);
    const std::optional<int> t = timeOfView(time);
    return d.date && t ? minuteAt(d, *t) : kNoMinute;
}

template <class C> bool canonicalDate(View<C> date) {
    return readDate(date).canonical;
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
template <class C> inline bool looksLikeCall(View<C> t) {
    std::uint8_t met = 0;
    if (!allOfKinds(t, kDigitChar | kLetterChar | kSlashChar, &met))
        return false;
    return (met & kLetterChar) != 0 && unit(t.front()) != u'/' && unit(t.back()) != u'/';
}

// A locator begins with two letters; what follows is judged when it is
// compared, so that a locator copied wrong is a busted exchange.
template <class C> inline bool looksLikeLocator(View<C> t) {
    if (t.size() < 2 || t.size() > 8 || !isLetter(t[0]) || !isLetter(t[1]))
        return false;
    return allOfKinds(t, kDigitChar | kLetterChar);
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

template <class C> inline std::optional<long long> kHzOf(View<C> t) {
    if (t.empty() || t.size() > 6)
        return std::nullopt;
    long long v = 0;
    std::uint8_t wrong = 0;
    for (C c : t) {
        const unsigned d = static_cast<unsigned>(unit(c)) - u'0';
        wrong |= static_cast<std::uint8_t>(d > 9);
        v = v * 10 + d;
    }
    if (wrong)
        return std::nullopt;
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
    // The rules' modes by the words of up to three characters that name
    // them, looked up without the rules each time.
    struct Known {
        std::array<char16_t, 3> word{};
        std::size_t size = 0;
        const ModeRule* mode = nullptr;
    };
    static const std::vector<Known> known = [] {
        std::vector<Known> out;
        for (const ModeRule& m : contestRules().modes)
            for (TextView w : {TextView(m.field), TextView(m.alias)})
                if (!w.empty() && w.size() <= 3) {
                    Known k;
                    std::copy(w.begin(), w.end(), k.word.begin());
                    k.size = w.size();
                    k.mode = contestRules().modeOfField(w);
                    out.push_back(k);
                }
        return out;
    }();
    const ModeRule* m = nullptr;
    for (const Known& k : known)
        if (k.size == t.size() && k.word[0] == upper[0] && k.word[1] == upper[1] &&
            k.word[2] == upper[2]) {
            m = k.mode;
            break;
        }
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

    // The words of `text` from the bits of its bytes above the blank, from
    // byte `from` on (bytes past the end are blanks).
    Words(const C* text, const std::array<std::uint64_t, 2>& above, std::size_t from) {
        std::uint64_t carry = 0; // the byte before was part of a word
        std::size_t start = 0;
        for (std::size_t k = 0; k < above.size(); ++k) {
            std::uint64_t m = above[k];
            if (k * 64 + 64 <= from)
                m = 0;
            else if (k * 64 < from)
                m &= ~std::uint64_t{0} << (from - k * 64);
            std::uint64_t changes = m ^ ((m << 1) | carry);
            while (changes != 0) {
                const int bit = __builtin_ctzll(changes);
                changes &= changes - 1;
                const std::size_t position = k * 64 + static_cast<std::size_t>(bit);
                if ((m >> bit) & 1) {
                    start = position;
                } else {
                    if (count < std::size(w))
                        w[count] = {text + start, position - start};
                    ++count;
                }
            }
            carry = m >> 63;
        }
        if (carry) {
            if (count < std::size(w))
                w[count] = {text + start, 128 - start};
            ++count;
        }
    }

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
    long long dayFrom2000 = 0;
    bool canonical = false;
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
    const ReadDate& day = readDate(w[2]);
    if (!day.date)
        return fail(u"datumet är inget datum (ÅÅÅÅ-MM-DD):", w[2]);
    f.date = w[2];
    f.day = *day.date;
    f.dayFrom2000 = day.dayFrom2000;
    f.canonical = day.canonical;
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

// The first 128 bytes of a line by their kind, a bit for each: above the
// blank, a tab, a digit or a blank, in the line at all. Past the end of
// the line every byte counts as a blank (and nothing else).
struct ByteKinds {
    static constexpr std::size_t kMax = 128;
    std::array<std::uint64_t, 2> above{}, tab{}, digitOrSpace{}, present{};

    explicit ByteKinds(std::string_view line) {
        for (std::size_t at = 0; at < kMax && at < line.size(); at += 16) {
            const std::size_t n = std::min<std::size_t>(16, line.size() - at);
            // Sixteen bytes of the line: the last ones are read as the
            // sixteen that end the line, and moved down to their places.
            unsigned char chunk[16] = {};
            const unsigned char* from;
            std::size_t drop = 0;
            if (n == 16) {
                from = reinterpret_cast<const unsigned char*>(line.data() + at);
            } else if (line.size() >= 16) {
                from = reinterpret_cast<const unsigned char*>(line.data() + line.size() - 16);
                drop = 16 - n;
            } else {
                std::memcpy(chunk, line.data() + at, n);
                from = chunk;
            }
            std::uint32_t a = 0, s = 0, t = 0, d = 0;
#if defined(__SSE2__)
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            const __m128i blank = _mm_set1_epi8(' ');
            a = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(0x21)), v)));
            s = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, blank)));
            t = static_cast<std::uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
            const __m128i fromZero = _mm_sub_epi8(v, _mm_set1_epi8('0'));
            d = static_cast<std::uint32_t>(_mm_movemask_epi8(
                    _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero))) |
                s;
#else
            for (std::size_t i = 0; i < 16; ++i) {
                const unsigned char c = from[i];
                a |= static_cast<std::uint32_t>(c > ' ') << i;
                s |= static_cast<std::uint32_t>(c == ' ') << i;
                t |= static_cast<std::uint32_t>(c == '\t') << i;
                d |= static_cast<std::uint32_t>((c >= '0' && c <= '9') || c == ' ') << i;
            }
#endif
            a >>= drop;
            t >>= drop;
            d >>= drop;
            const std::uint32_t inLine = n == 16 ? 0xFFFFu : (1u << n) - 1;
            const std::size_t word = at / 64, shift = at % 64;
            above[word] |= static_cast<std::uint64_t>(a & inLine) << shift;
            tab[word] |= static_cast<std::uint64_t>(t & inLine) << shift;
            digitOrSpace[word] |= static_cast<std::uint64_t>(d & inLine) << shift;
            present[word] |= static_cast<std::uint64_t>(inLine) << shift;
        }
    }
};

// The bits of bytes [first, first + length) of a line, in two words.
using Bits128 = std::array<std::uint64_t, 2>;
constexpr Bits128 bitsOf(std::size_t first, std::size_t length) {
    Bits128 out{};
    for (std::size_t i = first; i < first + length && i < 128; ++i)
        out[i / 64] |= std::uint64_t{1} << (i % 64);
    return out;
}
constexpr Bits128 spanBits(QsoField f) {
    return bitsOf(static_cast<std::size_t>(spanOf(f).first - 1),
                  static_cast<std::size_t>(spanOf(f).length));
}
inline bool any(const Bits128& a, const Bits128& b) {
    return ((a[0] & b[0]) | (a[1] & b[1])) != 0;
}

// The columns of this program's line, as bits: the blank after each field
// but the last, the bytes after the last, each field's span, the spans of
// reports and numbers.
struct ColumnBits {
    std::array<std::size_t, 11> blankAfter{};
    Bits128 after{};
    std::array<Bits128, 12> spans{};
    Bits128 digits{};
};
constexpr ColumnBits kColumnBits = [] {
    ColumnBits c;
    for (std::size_t i = 0; i + 1 < kFields.size(); ++i)
        c.blankAfter[i] = static_cast<std::size_t>(written(kFields[i]).end() - 1);
    const auto rest = static_cast<std::size_t>(written(QsoField::ReceivedLocator).end() - 1);
    c.after = bitsOf(rest, 128 - rest);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        c.spans[i] = spanBits(kFields[i]);
    for (QsoField f : {QsoField::SentReport, QsoField::SentNumber, QsoField::ReceivedReport,
                       QsoField::ReceivedNumber})
        for (std::size_t w = 0; w < 2; ++w)
            c.digits[w] |= spanBits(f)[w];
    return c;
}();

// inColumns for a line of bytes of at most 128, from the kinds of its
// bytes.
bool inColumnsByKinds(std::string_view line, const ByteKinds& k) {
    if (line.size() < 4 || line[0] != 'Q' || line[1] != 'S' || line[2] != 'O' || line[3] != ':')
        return false;
    for (std::size_t at : kColumnBits.blankAfter)
        if (at < line.size() && line[at] != ' ')
            return false;
    if (any(k.above, kColumnBits.after))
        return false;
    for (const Bits128& span : kColumnBits.spans) {
        if (any(k.tab, span))
            return false;
        // At most one word: the bytes above the blank follow each other.
        const Bits128 words{k.above[0] & span[0], k.above[1] & span[1]};
        for (std::size_t w = 0; w < 2; ++w) {
            if (words[w] == 0)
                continue;
            const std::uint64_t run = words[w] >> __builtin_ctzll(words[w]);
            if ((run & (run + 1)) != 0)
                return false;
        }
        // A word across the two words of bits: it ends the first and
        // begins the second.
        if (words[0] != 0 && words[1] != 0 && (!(words[0] >> 63) || (words[1] & 1) == 0))
            return false;
    }
    // Reports and numbers: digits and blanks, as far as the line goes.
    for (std::size_t w = 0; w < 2; ++w)
        if ((k.present[w] & kColumnBits.digits[w] & ~k.digitOrSpace[w]) != 0)
            return false;
    return true;
}

// The call as the score tells calls apart: trimmed, its first ten
// characters.
template <class C> View<C> scoredView(View<C> call) {
    return trimmed(call).substr(0, contestRules().comparedCallLength);
}

template <class C> LineReading readColumns(View<C> line, Names& names, QsoRecord& q) {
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
    q.ownLocator = upperLocator(names, trimmed(columnsOf(line, written(QsoField::OwnLocator))));
    q.receivedLocator =
        upperLocator(names, trimmed(columnsOf(line, written(QsoField::ReceivedLocator))));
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

template <class C> LineReading readWords(const Words<C>& w, Names& names, QsoRecord& q) {
    LineReading r;
    const std::optional<FieldViews<C>> f = fieldViews(w, r.problem);
    if (!f) {
        readPartly(w, names, q);
        return r;
    }
    q.readable = true;
    q.scored = true;
    q.band = f->band;
    q.mode = f->mode;
    q.minute = minuteAt(ReadDate{f->day, f->dayFrom2000, f->canonical}, f->minuteOfDay);
    if (q.timed() && !f->canonical)
        r.date = textOf(f->date);
    q.call = upperName(names, scoredView(f->received.call));
    q.sentNumber = SerialText(withoutZeros(f->sent.number));
    q.receivedNumber = SerialText(withoutZeros(f->received.number));
    q.ownLocator = upperLocator(names, f->sent.locator);
    q.receivedLocator = upperLocator(names, f->received.locator);
    return r;
}

template <class C> LineReading readFields(View<C> line, Names& names, QsoRecord& q) {
    return readWords(Words<C>(line.substr(std::min(tagLength(line), line.size()))), names, q);
}

// readWords for a line of ASCII bytes as nearly every line is, its words
// found from the bits of its bytes above the blank (from byte `from` on),
// checked as they come: true when the line is read. A line with anything
// out of the common (a field that cannot be read, a date past its month's
// end) gives false and nothing read, and goes the long way with its reason.
bool readWordsFast(std::string_view line, const Bits128& above, std::size_t from, Names& names,
                   QsoRecord& q) {
    constexpr int kMost = 13;
    std::array<std::uint8_t, kMost + 1> starts{}, ends{};
    int count = 0;
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        std::uint64_t m = above[k];
        if (k * 64 + 64 <= from)
            m = 0;
        else if (k * 64 < from)
            m &= ~std::uint64_t{0} << (from - k * 64);
        std::uint64_t begins = m & ~((m << 1) | carry);
        std::uint64_t stops = ~m & ((m << 1) | carry);
        carry = m >> 63;
        while (begins | stops) {
            // Within one word of bits a word's start comes before its end.
            if (begins != 0 && (stops == 0 || __builtin_ctzll(begins) < __builtin_ctzll(stops))) {
                if (count > kMost - 1)
                    return false;
                starts[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(
                    k * 64 + static_cast<std::size_t>(__builtin_ctzll(begins)));
                begins &= begins - 1;
            } else {
                ends[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(
                    k * 64 + static_cast<std::size_t>(__builtin_ctzll(stops)));
                stops &= stops - 1;
            }
        }
    }
    if (carry) // the last word runs to the end of the 128 bytes
        ends[static_cast<std::size_t>(count++)] = 128;
    if (count < 12)
        return false;
    auto word = [&](int i) {
        return std::string_view(line.data() + starts[static_cast<std::size_t>(i)],
                                static_cast<std::size_t>(ends[static_cast<std::size_t>(i)] -
                                                         starts[static_cast<std::size_t>(i)]));
    };
    const std::optional<long long> kHz = kHzOf(word(0));
    const BandRule* band = kHz ? contestRules().bandOfKHz(*kHz) : nullptr;
    if (!band)
        return false;
    const std::optional<LineMode> mode = modeOfWord(word(1));
    if (!mode)
        return false;
    const ReadDate& day = readDate(word(2));
    if (!day.date || !day.canonical)
        return false;
    const std::int64_t dayFrom2000 = day.dayFrom2000;
    const std::optional<int> minuteOfDay = timeOfView(word(3));
    if (!minuteOfDay)
        return false;
    for (int e : {4, 8}) {
        const std::string_view report = word(e + 1), number = word(e + 2);
        if (!looksLikeCall(word(e)) || !digitsOnly(report) || report.size() < 2 ||
            report.size() > 3 || !digitsOnly(number) || number.size() > 6 ||
            !looksLikeLocator(word(e + 3)))
            return false;
    }
    if (count == 13 && (!digitsOnly(word(12)) || word(12).size() > 2))
        return false;
    q.readable = true;
    q.scored = true;
    q.band = band->band;
    q.mode = *mode;
    q.minute = minuteAt(ReadDate{std::nullopt, dayFrom2000, true}, *minuteOfDay);
    q.call = upperName(names, scoredView(word(8)));
    q.sentNumber = SerialText(withoutZeros(word(6)));
    q.receivedNumber = SerialText(withoutZeros(word(10)));
    q.ownLocator = upperLocator(names, word(7));
    q.receivedLocator = upperLocator(names, word(11));
    return true;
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

template <class C> LineReading readLine(View<C> line, Names& names, QsoRecord& q) {
    const bool xQso = xQsoTag(line);
    LineReading r =
        !xQso && inColumns(line) ? readColumns(line, names, q) : readFields(line, names, q);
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

LineReading readQsoLine(std::string_view asciiLine, Names& names, QsoRecord& record) {
    if (asciiLine.size() > ByteKinds::kMax)
        return readLine(asciiLine, names, record);
    // The same as readLine, with the blanks of the line found once.
    const ByteKinds kinds(asciiLine);
    const bool xQso = xQsoTag(asciiLine);
    if (!xQso && inColumnsByKinds(asciiLine, kinds))
        return readColumns(asciiLine, names, record);
    const std::size_t from = std::min(tagLength(asciiLine), asciiLine.size());
    LineReading r;
    if (!readWordsFast(asciiLine, kinds.above, from, names, record))
        r = readWords(Words<char>(asciiLine.data(), kinds.above, from), names, record);
    if (xQso) {
        record.confirmsOnly = true;
        record.scored = false;
    }
    return r;
}

LineReading readQsoLine(TextView line, Names& names, QsoRecord& record) {
    return readLine(line, names, record);
}

} // namespace kvist::committee
