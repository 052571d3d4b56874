/*
 * Turns what the kernel and a time service report about the computer's clock into a Swedish notice
 * for the operator. The kernel's reading and the service's status text are taken in separately,
 * the text becoming one signed offset in seconds, positive when the computer is ahead. judgeClock
 * then joins the two: the kernel's reading alone decides the state, while the offset adds a
 * sentence and can raise the warning. A status text that does not have the expected form gives no
 * offset rather than a guessed one.
 */
#include "review/clock_sync.h"

#include <sys/timex.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kvist::review {

KernelClockReading readKernelClock() {
    timex t{};
    t.modes = 0; // ask, change nothing
    errno = 0;
    KernelClockReading r;
    r.state = ntp_adjtime(&t);
    // errno means something only after a failed call, and is copied at once because a later call
    // may overwrite it.
    r.error = r.state < 0 ? errno : 0;
    r.status = t.status;
    r.estimatedErrorUs = t.esterror;
    r.maximumErrorUs = t.maxerror;
    return r;
}

namespace {

// The lines are views into `text`, which must outlive them. Empty lines inside are kept, but a
// final line break adds none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        out.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The value of a "Key : value" line whose key is `key`.
std::optional<std::string_view> valueOf(std::string_view text, std::string_view key) {
    for (std::string_view line : linesOf(text)) {
        // Split at the first colon, so a value may hold colons itself. The key must match exactly,
        // and the first line that has it wins.
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && trimmed(line.substr(0, colon)) == key)
            return trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

// A decimal number at the start of `s` ("0.000001501", "+1.5", "-12"); the
// rest of `s` after it.
std::optional<double> leadingNumber(std::string_view& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
        ++i;
    if (i == digits)
        return std::nullopt;
    // strtod needs a terminated string, which a view into a longer text is not.
    const std::string number(s.substr(0, i));
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    // The scan lets several points through; strtod stops at the second one in "1.2.3", so the end
    // check refuses it. `s` is left untouched on failure.
    if (end != number.c_str() + number.size() || !std::isfinite(v))
        return std::nullopt;
    s.remove_prefix(i);
    return v;
}

// A duration as systemd writes one: parts such as "2min 3.456s", "1.234ms"
// or "567us", each a number and a unit.
std::optional<double> systemdSeconds(std::string_view s) {
    struct Unit {
        std::string_view name;
        double seconds;
    };
    // Longer names first, so that "ms" is not read as "m" and "s".
    static constexpr Unit kUnits[] = {
        {"min", 60.0},  {"msec", 1e-3},      {"usec", 1e-6}, {"ms", 1e-3},
        {"us", 1e-6},   {"\xC2\xB5s", 1e-6}, {"ns", 1e-9},   {"h", 3600.0},
        {"d", 86400.0}, {"w", 604800.0},     {"s", 1.0},
    };
    double total = 0;
    bool any = false;
    s = trimmed(s);
    // A bare zero has no unit, which the loop below would refuse.
    if (s == "0")
        return 0.0;
    while (!s.empty()) {
        const std::optional<double> n = leadingNumber(s);
        if (!n)
            return std::nullopt;
        const Unit* unit = nullptr;
        for (const Unit& u : kUnits)
            if (s.substr(0, u.name.size()) == u.name) {
                unit = &u;
                break;
            }
        if (!unit)
            return std::nullopt;
        s.remove_prefix(unit->name.size());
        // "2min 3.456s" adds 120 and 3.456 to make 123.456.
        total += *n * unit->seconds;
        any = true;
        s = trimmed(s);
    }
    if (!any)
        return std::nullopt;
    return total;
}

// Rounds once on the scaled number, so that a carry reaches the whole part: 9.96 with one decimal
// becomes 100, then "10,0". The zero padding keeps 105 at two decimals as "1,05". `v` must not be
// negative.
Text decimal(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const long long whole = std::llround(v * scale);
    Text out = toText(whole / static_cast<long long>(scale));
    if (decimals > 0) {
        Text frac = toText(whole % static_cast<long long>(scale));
        out += u"," + padLeft(frac, static_cast<std::size_t>(decimals), u'0');
    }
    return out;
}

Text errorText(const KernelClockReading& k) {
    // An estimate at the limit or beyond says nothing about the real error, so no figure is shown.
    if (k.estimatedErrorUs >= kKernelErrorLimitUs || k.estimatedErrorUs < 0)
        return u"felet är okänt";
    if (k.estimatedErrorUs < 1000)
        return u"beräknat fel under 1 ms";
    return u"beräknat fel ±" + durationText(static_cast<double>(k.estimatedErrorUs) / 1e6);
}

Text offsetText(const ServerOffset& s) {
    const double a = s.aheadSeconds;
    // Below a millisecond the figure would round to 0 or 1 ms, so neither it nor a direction is
    // given.
    if (std::fabs(a) < 0.001)
        return u"Enligt " + s.source + u" går klockan rätt på mindre än 1 ms.";
    return u"Enligt " + s.source + u" går klockan " + durationText(std::fabs(a)) +
           (a >= 0 ? u" före." : u" efter.");
}

} // namespace

std::optional<ServerOffset> chronyOffset(std::string_view tracking) {
    const std::optional<std::string_view> leap = valueOf(tracking, "Leap status");
    // An offset from an unsynchronised chrony is not used. A text without this line is still read.
    if (leap && *leap == "Not synchronised")
        return std::nullopt;
    std::optional<std::string_view> value = valueOf(tracking, "System time");
    if (!value)
        return std::nullopt;
    std::string_view rest = *value;
    const std::optional<double> seconds = leadingNumber(rest);
    if (!seconds)
        return std::nullopt;
    rest = trimmed(rest);
    if (rest.substr(0, 8) != "seconds ")
        return std::nullopt;
    rest.remove_prefix(8);
    // The word gives the direction and the number only the size: "0.25 seconds slow" becomes
    // -0.25.
    if (rest.substr(0, 4) == "slow")
        return ServerOffset{u"chrony", -std::fabs(*seconds)};
    if (rest.substr(0, 4) == "fast")
        return ServerOffset{u"chrony", std::fabs(*seconds)};
    return std::nullopt;
}

std::optional<ServerOffset> timesyncdOffset(std::string_view status) {
    const std::optional<std::string_view> value = valueOf(status, "Offset");
    // The empty check must come before front() below.
    if (!value || value->empty())
        return std::nullopt;
    std::string_view v = *value;
    double sign = 1;
    // The sign is taken off first because it holds for the whole sum, not just the first part:
    // "-1min 2s" is 62 seconds, and the computer is ahead by that much.
    if (v.front() == '+' || v.front() == '-') {
        sign = v.front() == '-' ? -1 : 1;
        v.remove_prefix(1);
    }
    const std::optional<double> seconds = systemdSeconds(v);
    if (!seconds)
        return std::nullopt;
    // The offset is the server's time less the computer's: positive when the
    // computer is behind.
    return ServerOffset{u"systemd-timesyncd", -sign * *seconds};
}

Text durationText(double seconds) {
    seconds = std::fabs(seconds);
    if (seconds < 1.0)
        return toText(std::llround(seconds * 1000)) + u" ms";
    if (seconds < 10.0)
        return decimal(seconds, 1) + u" s";
    if (seconds < 60.0)
        return toText(std::llround(seconds)) + u" s";
    // Rounded before the hour is tested, so that 3599.6 reads "1 h 0 min" and not "60 min 0 s".
    // From an hour up the seconds are dropped: 3725 gives "1 h 2 min".
    const long long whole = std::llround(seconds);
    if (whole < 3600)
        return toText(whole / 60) + u" min " + toText(whole % 60) + u" s";
    return toText(whole / 3600) + u" h " + toText(whole % 3600 / 60) + u" min";
}

ClockNotice judgeClock(const KernelClockReading& k, const std::optional<ServerOffset>& server) {
    ClockNotice n;
    // Tested first, since a failed call leaves no state or status to judge by.
    if (k.state < 0) {
        n.state = ClockState::Unknown;
        n.text = u"Datorns klocka: om den är synkroniserad kan inte läsas (" +
                 fromUtf8(std::strerror(k.error)) + u").";
    } else if (k.state == TIME_ERROR || (k.status & STA_UNSYNC) != 0) {
        n.state = ClockState::Unsynchronised;
        n.warn = true;
        n.text = u"Datorns klocka är inte synkroniserad (" + errorText(k) +
                 u"). Ställ den mot en tidsserver: kommittén godtar bara några minuters "
                 u"skillnad mot motstationens logg.";
        n.shortText = u"Klockan?";
    } else {
        n.state = ClockState::Synchronised;
        n.text = u"Datorns klocka är synkroniserad (" + errorText(k) + u").";
    }
    if (server) {
        n.text += u" " + offsetText(*server);
        // Ahead and behind count alike. The warning is raised even when the kernel calls the clock
        // synchronised, and `state` keeps the kernel's verdict.
        if (std::fabs(server->aheadSeconds) >= kOffsetWarnSeconds) {
            n.warn = true;
            n.shortText = u"Klockan?";
        }
    }
    return n;
}

} // namespace kvist::review
