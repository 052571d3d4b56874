#include "committee/qso_reader.h"

#include "check/score.h"
#include "committee/station_log.h"
#include "core/log_format.h"

#include <array>
#include <vector>

namespace kvist::committee {

namespace {

bool startsWith(TextView line, TextView prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

bool isBlank(char16_t c) {
    return c <= u' ';
}

// Columns (1-based) that hold the blank between two fields of the program's
// line, and the fields' spans as the committee reads them (the numbers with
// the blank before them, as the check reads them).
constexpr std::array<int, 11> kSeparators = {11, 14, 25, 30, 44, 48, 53, 60, 74, 78, 83};
constexpr std::array<Column, 12> kSpans = {{{5, 6},
                                            {12, 2},
                                            {15, 10},
                                            {26, 4},
                                            {31, 13},
                                            {45, 3},
                                            {49, 4},
                                            {54, 6},
                                            {61, 13},
                                            {75, 3},
                                            {79, 4},
                                            {84, 6}}};
constexpr int kLastColumn = 89;

char16_t at(TextView line, int column) {
    const auto i = static_cast<std::size_t>(column - 1);
    return i < line.size() ? line[i] : u' ';
}

// At most one word in the span: no blank between two non-blank characters.
bool oneWord(TextView line, Column c) {
    bool seen = false, gap = false;
    for (int col = c.first; col < c.first + c.length; ++col) {
        const char16_t ch = at(line, col);
        if (ch == u'\t')
            return false;
        if (isBlank(ch)) {
            gap = seen;
        } else {
            if (gap)
                return false;
            seen = true;
        }
    }
    return true;
}

std::vector<TextView> words(TextView text) {
    std::vector<TextView> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

int digitsValue(TextView t) {
    int v = 0;
    for (char16_t c : t)
        v = v * 10 + (c - u'0');
    return v;
}

bool isLetter(char16_t c) {
    return isAsciiUpper(c) || isAsciiLower(c);
}

// Letters and digits (and "/" between parts), with a letter among them: a
// report or a number is no call.
bool looksLikeCall(TextView t) {
    bool letter = false;
    for (char16_t c : t) {
        if (isLetter(c))
            letter = true;
        else if (!isAsciiDigit(c) && c != u'/')
            return false;
    }
    return letter && t.front() != u'/' && t.back() != u'/';
}

// A locator begins with two letters; what follows is judged when it is
// compared, so that a locator copied wrong is a busted exchange.
bool looksLikeLocator(TextView t) {
    if (t.size() < 2 || t.size() > 8 || !isLetter(t[0]) || !isLetter(t[1]))
        return false;
    for (char16_t c : t)
        if (!isLetter(c) && !isAsciiDigit(c))
            return false;
    return true;
}

Text withoutLeadingZeros(TextView t) {
    while (t.size() > 1 && t[0] == u'0')
        t.remove_prefix(1);
    return Text(t);
}

Text quoted(TextView t) {
    return u"\"" + Text(t) + u"\"";
}

} // namespace

bool beginsWithQsoTag(TextView line) {
    return startsWith(line, kQsoTag);
}

bool beginsWithXQsoTag(TextView line) {
    return startsWith(line, u"X-QSO:");
}

bool inProgramLayout(TextView line) {
    if (!beginsWithQsoTag(line))
        return false;
    for (int col : kSeparators)
        if (at(line, col) != u' ')
            return false;
    for (std::size_t i = kLastColumn; i < line.size(); ++i)
        if (!isBlank(line[i]))
            return false;
    for (const Column& c : kSpans)
        if (!oneWord(line, c))
            return false;
    // Reports and numbers hold digits: a line of another program that lacks
    // a field can fall into these columns, but then a call or a locator
    // stands where a number belongs.
    for (const Column& c : {kSpans[5], kSpans[6], kSpans[9], kSpans[10]})
        for (int col = c.first; col < c.first + c.length; ++col)
            if (!isAsciiDigit(at(line, col)) && at(line, col) != u' ')
                return false;
    return true;
}

QsoReading readQsoFields(TextView line) {
    QsoReading r;
    const std::size_t tag = beginsWithXQsoTag(line) ? 6 : 4;
    const std::vector<TextView> w = words(line.substr(std::min(tag, line.size())));
    if (w.size() < 12 || w.size() > 13) {
        r.problem = toText(static_cast<long long>(w.size())) + u" fält, ska vara 12 eller 13";
        return r;
    }
    QsoFields12 f;
    auto fail = [&](TextView what, TextView value) {
        r.problem = Text(what) + u" " + quoted(value);
        return r;
    };

    f.frequency = Text(w[0]);
    const int kHz = allDigits(w[0]) && w[0].size() <= 6 ? digitsValue(w[0]) : -1;
    if (kHz >= 3500 && kHz <= 3800)
        f.band = kBand80m;
    else if (kHz >= 7000 && kHz <= 7200)
        f.band = kBand40m;
    else
        return fail(u"frekvensen är inte 80 m (3500-3800 kHz) eller 40 m (7000-7200 kHz):", w[0]);

    const Text mode = upperAscii(w[1]);
    if (mode == u"CW")
        f.mode = u"CW";
    else if (mode == u"PH" || mode == u"SSB")
        f.mode = u"PH";
    else
        return fail(u"trafiksättet är inte CW, PH eller SSB:", w[1]);

    if (!minuteOf(w[2], u"0000"))
        return fail(u"datumet är inget datum (ÅÅÅÅ-MM-DD):", w[2]);
    f.date = Text(w[2]);
    if (!minuteOf(u"2000-01-01", w[3]))
        return fail(u"tiden är ingen tid (TTMM):", w[3]);
    f.time = Text(w[3]);

    struct Exchange {
        TextView call, report, number, locator;
    };
    const Exchange sent{w[4], w[5], w[6], w[7]}, received{w[8], w[9], w[10], w[11]};
    for (const Exchange& e : {sent, received}) {
        if (!looksLikeCall(e.call))
            return fail(u"anropet är ingen anropssignal:", e.call);
        if (!allDigits(e.report) || e.report.size() < 2 || e.report.size() > 3)
            return fail(u"rapporten är ingen RS(T):", e.report);
        if (!allDigits(e.number) || e.number.size() > 6)
            return fail(u"numret är inget nummer:", e.number);
        if (!looksLikeLocator(e.locator))
            return fail(u"lokatorn är ingen lokator:", e.locator);
    }
    if (w.size() == 13 && (!allDigits(w[12]) || w[12].size() > 2))
        return fail(u"sändarnumret är inget nummer:", w[12]);

    f.ownCall = upperAscii(sent.call);
    f.sentReport = Text(sent.report);
    f.sentNumber = withoutLeadingZeros(sent.number);
    f.ownLocator = upperAscii(sent.locator);
    f.call = upperAscii(received.call);
    f.receivedReport = Text(received.report);
    f.receivedNumber = withoutLeadingZeros(received.number);
    f.receivedLocator = upperAscii(received.locator);
    r.fields = std::move(f);
    return r;
}

} // namespace kvist::committee
