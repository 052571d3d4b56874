// What "Backup.log" gets when only the end of the log changed: new text
// written on at the end, lines put in before a last end line written over
// that line, and anything else the whole file anew.
#include "files/backup_tail.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

using Kind = TailStep::Kind;

TEST(BackupTail, WritesOnOnlyWhereNoQsoOfTheCopyIsTouched) {
    const Text qso = u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        "
                     u"599    8 JO77QQ";
    const std::string qsoBytes(qso.begin(), qso.end());
    struct Case {
        const char* name;
        Text copied; // the copy's last line
        Text tail;   // the log from that line on, now
        std::uint64_t size;
        Kind kind;
        std::uint64_t offset;
        std::string bytes;
    };
    const Case cases[] = {
        {"unchanged", qso, qso, 500, Kind::Nothing, 0, ""},
        {"a QSO after the last", qso, qso + u"\n" + qso, 500, Kind::Write, 500, "\r\n" + qsoBytes},
        {"a QSO after the header", u"START-OF-LOG: 2.0", u"START-OF-LOG: 2.0\n" + qso, 17,
         Kind::Write, 17, "\r\n" + qsoBytes},
        {"typed on at the end", u"SOAPBOX: hej", u"SOAPBOX: hej då", 40, Kind::Write, 40, " d\xE5"},
        {"after a final line break", u"", qso, 30, Kind::Write, 30, qsoBytes},
        {"a QSO before the end line", u"END-OF-LOG:", qso + u"\nEND-OF-LOG:", 600, Kind::Write, 589,
         qsoBytes + "\r\nEND-OF-LOG:"},
        {"two before the end line", u"END-OF-LOG:", qso + u"\n" + qso + u"\nEND-OF-LOG:", 600,
         Kind::Write, 589, qsoBytes + "\r\n" + qsoBytes + "\r\nEND-OF-LOG:"},
        {"the end line taken away", u"END-OF-LOG:", u"", 600, Kind::Rewrite, 0, ""},
        {"the end line changed", u"END-OF-LOG:", qso + u"\nEND-OF-LOG: ", 600, Kind::Rewrite, 0,
         ""},
        {"the last QSO changed", qso, u"QSO: changed\n" + qso, 500, Kind::Rewrite, 0, ""},
        {"the last QSO shortened", qso, qso.substr(0, 80), 500, Kind::Rewrite, 0, ""},
        {"a copy shorter than its last line", qso, qso + u"\n" + qso, 10, Kind::Rewrite, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TailStep s = tailStep(c.copied, c.tail, c.size);
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind != Kind::Write)
            continue;
        EXPECT_EQ(s.offset, c.offset);
        EXPECT_EQ(s.bytes, c.bytes);
    }
}

} // namespace
} // namespace kvist
