#include "committee/qso_reader.h"

#include "committee/station_log.h"
#include "core/log_format.h"

#include <algorithm>
#include <array>
#include <vector>

namespace kvist::committee {

namespace {

bool isBlank(char16_t c) {
    return c <= u' ';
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

// "frekvensen är inte 80 m (3500-3800 kHz) eller 40 m (7000-7200 kHz):",
// the rules' bands from the lowest up.
Text bandsFailure() {
    auto bands = contestRules().bands;
    std::sort(bands.begin(), bands.end(),
              [](const BandRule& a, const BandRule& b) { return a.lowKHz < b.lowKHz; });
    Text t = u"frekvensen är inte ";
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const BandRule& b = bands[i];
        Text label(b.label);
        if (!label.empty() && label.back() == u'm')
            label.insert(label.size() - 1, u" ");
        t += label + u" (" + toText(b.lowKHz) + u"-" + toText(b.highKHz) + u" kHz)";
        t += i + 1 < bands.size() ? u" eller " : u":";
    }
    return t;
}

// "trafiksättet är inte CW, PH eller SSB:", the modes' names as the rules
// give them.
Text modesFailure() {
    std::vector<TextView> names;
    for (const ModeRule& m : contestRules().modes) {
        names.push_back(m.field);
        if (!m.alias.empty())
            names.push_back(m.alias);
    }
    Text t = u"trafiksättet är inte ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            t += i + 1 == names.size() ? u" eller " : u", ";
        t += names[i];
    }
    return t + u":";
}

Text quoted(TextView t) {
    return u"\"" + Text(t) + u"\"";
}

} // namespace

TextView withoutLeadingZeros(TextView number) {
    while (number.size() > 1 && number[0] == u'0')
        number.remove_prefix(1);
    return number;
}

bool beginsWithXQsoTag(TextView line) {
    return line.starts_with(u"X-QSO:");
}

bool inProgramLayout(TextView line) {
    if (!isQsoLine(line))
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
        for (char16_t ch : fieldOf(line, spanOf(f)))
            if (!isAsciiDigit(ch) && ch != u' ')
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

    const ContestRules& rules = contestRules();
    f.frequency = Text(w[0]);
    const int kHz = allDigits(w[0]) && w[0].size() <= 6 ? strToInt(w[0]) : -1;
    if (const BandRule* b = rules.bandOfKHz(kHz))
        f.band = b->band;
    else
        return fail(bandsFailure(), w[0]);

    const ModeRule* mode = rules.modeOfField(upperAscii(w[1]));
    if (mode)
        f.mode = Text(mode->field);
    else
        return fail(modesFailure(), w[1]);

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
    f.sentNumber = Text(withoutLeadingZeros(sent.number));
    f.ownLocator = upperAscii(sent.locator);
    f.call = upperAscii(received.call);
    f.receivedReport = Text(received.report);
    f.receivedNumber = Text(withoutLeadingZeros(received.number));
    f.receivedLocator = upperAscii(received.locator);
    r.fields = std::move(f);
    return r;
}

} // namespace kvist::committee
