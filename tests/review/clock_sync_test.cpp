// What the program tells the operator about the computer's clock, as a
// table over what ntp_adjtime can answer and what a time service says; and
// the real ntp_adjtime, read.
#include "review/clock_sync.h"

#include <gtest/gtest.h>

#include <sys/timex.h>

#include <cerrno>

namespace kvist::review {
namespace {

// No time service is given here, so the kernel's reading alone has to settle state, warning and
// wording. Leap second states count as synchronised, and a clock that cannot be asked is Unknown
// without a warning.
TEST(ClockSync, TheKernelsAnswerDecidesTheNotice) {
    struct Case {
        const char* name;
        // In order: state, errno, status bits, estimated error and maximum error, both in
        // microseconds. The text tells the estimate, not the maximum: 2'000 beside 30'000 reads ±2
        // ms.
        KernelClockReading kernel;
        ClockState state;
        bool warn;
        const char16_t* text;
    };
    // The rows also fix the rounding of the estimate: 500 us is told as under 1 ms, 1'500 us as ±2
    // ms, and 1'250'000 us moves to seconds with one decimal and a Swedish comma, ±1,3 s.
    const std::vector<Case> cases = {
        {"synchronised",
         {TIME_OK, 0, 0, 2'000, 30'000},
         ClockState::Synchronised,
         false,
         u"Datorns klocka är synkroniserad (beräknat fel ±2 ms)."},
        {"synchronised, a leap second ahead",
         {TIME_INS, 0, STA_INS, 500, 1'000},
         ClockState::Synchronised,
         false,
         u"Datorns klocka är synkroniserad (beräknat fel under 1 ms)."},
        {"leap second under way",
         {TIME_OOP, 0, STA_INS, 1'500, 2'000},
         ClockState::Synchronised,
         false,
         u"Datorns klocka är synkroniserad (beräknat fel ±2 ms)."},
        {"leap second done",
         {TIME_WAIT, 0, 0, 1'000, 2'000},
         ClockState::Synchronised,
         false,
         u"Datorns klocka är synkroniserad (beräknat fel ±1 ms)."},
        // Never set by a time server: the kernel's estimate is at its limit.
        {"never synchronised",
         {TIME_ERROR, 0, STA_UNSYNC, 16'000'000, 16'000'000},
         ClockState::Unsynchronised,
         true,
         u"Datorns klocka är inte synkroniserad (felet är okänt). Ställ den mot en tidsserver: "
         u"kommittén godtar bara några minuters skillnad mot motstationens logg."},
        // A server lost a while ago: its last estimate is still told.
        {"unsynchronised, estimate known",
         {TIME_ERROR, 0, STA_UNSYNC, 1'250'000, 9'000'000},
         ClockState::Unsynchronised,
         true,
         u"Datorns klocka är inte synkroniserad (beräknat fel ±1,3 s). Ställ den mot en "
         u"tidsserver: kommittén godtar bara några minuters skillnad mot motstationens logg."},
        // Either sign alone is enough.
        {"STA_UNSYNC with TIME_OK",
         {TIME_OK, 0, STA_UNSYNC | STA_PLL, 40'000, 60'000},
         ClockState::Unsynchronised,
         true,
         u"Datorns klocka är inte synkroniserad (beräknat fel ±40 ms). Ställ den mot en "
         u"tidsserver: kommittén godtar bara några minuters skillnad mot motstationens logg."},
        {"TIME_ERROR without STA_UNSYNC",
         {TIME_ERROR, 0, STA_PPSFREQ, 3'000, 5'000},
         ClockState::Unsynchronised,
         true,
         u"Datorns klocka är inte synkroniserad (beräknat fel ±3 ms). Ställ den mot en "
         u"tidsserver: kommittén godtar bara några minuters skillnad mot motstationens logg."},
        {"cannot be asked",
         {-1, ENOSYS, 0, 0, 0},
         ClockState::Unknown,
         false,
         u"Datorns klocka: om den är synkroniserad kan inte läsas (Function not implemented)."},
    };
    for (const Case& c : cases) {
        const ClockNotice n = judgeClock(c.kernel, std::nullopt);
        EXPECT_EQ(n.state, c.state) << c.name;
        EXPECT_EQ(n.warn, c.warn) << c.name;
        EXPECT_EQ(n.text, c.text) << c.name << ": " << toUtf8(n.text);
        // The short text exists exactly when there is a warning, so the Unknown state has none
        // either.
        EXPECT_EQ(n.shortText.empty(), !c.warn) << c.name;
    }
}

TEST(ClockSync, ATimeServersOffsetIsToldAndWarnsFromAMinute) {
    // With a synchronised kernel a warning can only come from the server's offset; the
    // unsynchronised reading shows the reverse, a warning that stays although the server tells of
    // just 3.25 s.
    const KernelClockReading synced{TIME_OK, 0, 0, 1'000, 2'000};
    const KernelClockReading unsynced{TIME_ERROR, 0, STA_UNSYNC, 16'000'000, 16'000'000};
    struct Case {
        KernelClockReading kernel;
        ServerOffset offset;
        bool warn;
        const char16_t* told;
    };
    // Positive offsets mean the computer is ahead (före), negative ones behind (efter). 59 s
    // passes without a warning while -125 s warns and is split into 2 min 5 s; 0.0004 s is too
    // small to be given as a number of milliseconds.
    for (const Case& c : std::vector<Case>{
             {synced,
              {u"chrony", 0.0004},
              false,
              u"Enligt chrony går klockan rätt på mindre än 1 ms."},
             {synced, {u"chrony", -0.8}, false, u"Enligt chrony går klockan 800 ms efter."},
             {synced,
              {u"systemd-timesyncd", 59.0},
              false,
              u"Enligt systemd-timesyncd går klockan 59 s före."},
             {synced,
              {u"systemd-timesyncd", -125.0},
              true,
              u"Enligt systemd-timesyncd går klockan 2 min 5 s efter."},
             {unsynced, {u"chrony", 3.25}, true, u"Enligt chrony går klockan 3,3 s före."},
         }) {
        const ClockNotice n = judgeClock(c.kernel, c.offset);
        EXPECT_EQ(n.warn, c.warn) << toUtf8(c.told);
        // Only the server's sentence is searched for, so the kernel's own words may stand around
        // it in the text.
        EXPECT_NE(n.text.find(c.told), Text::npos) << toUtf8(n.text);
    }
}

TEST(ClockSync, ChronysTrackingGivesTheOffset) {
    // "System time" and "Last offset" differ on purpose of the check below: the result must be the
    // first, 0.000001501, and "slow" must turn it negative.
    const std::string synced = "Reference ID    : C0A80001 (192.168.0.1)\n"
                               "Stratum         : 3\n"
                               "Ref time (UTC)  : Sun Dec 13 07:01:29 2026\n"
                               "System time     : 0.000001501 seconds slow of NTP time\n"
                               "Last offset     : -0.000001632 seconds\n"
                               "Leap status     : Normal\n";
    std::optional<ServerOffset> o = chronyOffset(synced);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->source, u"chrony");
    EXPECT_DOUBLE_EQ(o->aheadSeconds, -0.000001501);

    // Carriage returns before the newlines must not spoil the number or the leap status, and these
    // two lines are enough without the rest of the report.
    o = chronyOffset("System time     : 2.500000000 seconds fast of NTP time\r\n"
                     "Leap status     : Normal\r\n");
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->aheadSeconds, 2.5);

    // Not synchronised, or nothing to read: no offset.
    EXPECT_FALSE(chronyOffset("Reference ID    : 00000000 ()\n"
                              "System time     : 0.000000000 seconds fast of NTP time\n"
                              "Leap status     : Not synchronised\n"));
    // The report above has a well-formed offset of zero and is still refused, since an
    // unsynchronised chrony has nothing to compare with. These three have no number to read after
    // "System time".
    EXPECT_FALSE(chronyOffset("506 Cannot talk to daemon\n"));
    EXPECT_FALSE(chronyOffset("System time     : soon\n"));
    EXPECT_FALSE(chronyOffset(""));
}

// The sign is turned round on the way: timesyncd gives how far the server is ahead of the
// computer, aheadSeconds how far the computer is ahead of the server. So +1.234ms becomes
// -0.001234.
TEST(ClockSync, TimesyncdsStatusGivesTheOffset) {
    struct Case {
        const char* offset;
        std::optional<double> ahead;
    };
    // Units from microseconds to minutes are covered, and parts are added under one sign: +2min
    // 3.5s is 120 + 3.5 seconds, giving -123.5. A bare zero needs no unit, and a word gives no
    // offset.
    for (const Case& c : std::vector<Case>{
             {"+1.234ms", -0.001234},
             {"-12us", 0.000012},
             {"+2min 3.5s", -123.5},
             {"-1.050s", 1.05},
             {"+0", 0.0},
             {"soon", std::nullopt},
         }) {
        // The poll interval and the delay are durations too, so the parser has to pick the value
        // by its Offset label.
        const std::string status = std::string("       Server: 192.168.0.1 (ntp.example)\n"
                                               "Poll interval: 34min 8s (min: 32s; max 34min 8s)\n"
                                               "         Leap: normal\n"
                                               "       Offset: ") +
                                   c.offset +
                                   "\n"
                                   "        Delay: 12.345ms\n";
        const std::optional<ServerOffset> o = timesyncdOffset(status);
        // Stops here on a mismatch, so that c.ahead is known to hold a value wherever o does when
        // both are read below.
        ASSERT_EQ(o.has_value(), c.ahead.has_value()) << c.offset;
        if (o) {
            EXPECT_EQ(o->source, u"systemd-timesyncd");
            // Scaling and adding units in floating point need not give the exact literal, so a
            // nanosecond of difference is allowed, far below the smallest offset in the table, 12
            // us.
            EXPECT_NEAR(o->aheadSeconds, *c.ahead, 1e-9) << c.offset;
        }
    }
    EXPECT_FALSE(timesyncdOffset("System has not been booted with systemd as init system.\n"));
}

// The answer depends on the machine running the test, so only what must hold for any reading is
// checked, not a particular state.
TEST(ClockSync, TheRealKernelAnswers) {
    const KernelClockReading k = readKernelClock();
    // A state of the clock, or an error the system names.
    if (k.state < 0) {
        EXPECT_NE(k.error, 0);
    } else {
        EXPECT_GE(k.state, TIME_OK);
        EXPECT_LE(k.state, TIME_ERROR);
        EXPECT_GE(k.estimatedErrorUs, 0);
        EXPECT_GE(k.maximumErrorUs, 0);
    }
    const ClockNotice n = judgeClock(k, std::nullopt);
    EXPECT_FALSE(n.text.empty());
    // The rule from the table, worked out again from the raw reading: either sign is enough. The
    // status bits count only when the state is not negative, as a failed call must give Unknown
    // instead.
    EXPECT_EQ(n.state == ClockState::Unsynchronised,
              k.state == TIME_ERROR || (k.state >= 0 && (k.status & STA_UNSYNC)));
    // std::hex stays set on the stream, so std::dec has to follow the status or the error estimate
    // would be printed in hexadecimal as well.
    std::cout << "ntp_adjtime: " << k.state << ", status 0x" << std::hex << k.status << std::dec
              << ", estimated error " << k.estimatedErrorUs << " us: " << toUtf8(n.text) << "\n";
}

} // namespace
} // namespace kvist::review
