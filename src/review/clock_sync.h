// Whether the computer's clock can be trusted for a test logged in real
// time. The kernel knows whether a time server keeps the clock synchronised
// and how far off it may be (ntp_adjtime); chrony and systemd-timesyncd, the
// time services Debian ships, can tell how far the clock is from their
// server. What the program tells the operator is decided here, from plain
// values, so that every state can be tried without the kernel.
#pragma once

#include "core/text.h"

#include <optional>
#include <string_view>

namespace kvist::review {

// What ntp_adjtime answers when asked for nothing but the state.
struct KernelClockReading {
    // Its return value: the clock's state (TIME_OK to TIME_ERROR), or -1.
    int state = 0;
    // errno after a -1.
    int error = 0;
    // The status bits (STA_UNSYNC among them).
    int status = 0;
    // The estimated and the maximum error, in microseconds.
    long long estimatedErrorUs = 0;
    long long maximumErrorUs = 0;
};

// The kernel's answer now: ntp_adjtime with no change asked for, which any
// user may ask.
KernelClockReading readKernelClock();

// Where the kernel's estimate stops: it says nothing more than "large".
inline constexpr long long kKernelErrorLimitUs = 16'000'000;

// How far a time service finds the computer's clock from its server.
struct ServerOffset {
    Text source;         // "chrony", "systemd-timesyncd"
    double aheadSeconds; // the computer's clock ahead of the server (behind when negative)
};

// "chronyc -n tracking": the "System time" line ("0.000001501 seconds slow
// of NTP time"). None when chrony is not synchronised ("Leap status : Not
// synchronised") or the text holds no such line.
std::optional<ServerOffset> chronyOffset(std::string_view tracking);
// "timedatectl timesync-status": the "Offset:" line, the server's time less
// the computer's ("+1.234ms", "-2min 3.5s"). None without one.
std::optional<ServerOffset> timesyncdOffset(std::string_view status);

enum class ClockState : std::uint8_t { Synchronised, Unsynchronised, Unknown };

struct ClockNotice {
    ClockState state = ClockState::Unknown;
    // The operator is told in the status bar: the clock is not
    // synchronised, or a server finds it a minute or more off.
    bool warn = false;
    // One or two sentences for the preview and the status bar's hint.
    Text text;
    // A word or two for the status bar's narrow panel; empty when there is
    // nothing to warn of.
    Text shortText;

    bool operator==(const ClockNotice&) const = default;
};

// A server's offset of this much or more is worth a warning even when the
// kernel calls the clock synchronised.
inline constexpr double kOffsetWarnSeconds = 60.0;

ClockNotice judgeClock(const KernelClockReading& kernel, const std::optional<ServerOffset>& server);

// "2 ms", "1,5 s", "16 s", "2 min 5 s": a duration as the notices write it
// (whole milliseconds below a second).
Text durationText(double seconds);

} // namespace kvist::review
