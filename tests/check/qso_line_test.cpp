// Only a line that begins with "QSO:" is a QSO line, for every reader of the
// log: the check, the score, opening a log and the duplicate test.
#include "check/log_check.h"
#include "check/score.h"
#include "core/log_format.h"
#include "core/log_lines.h"
#include "entry/is_worked.h"
#include "files/open_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvist {
namespace {

TEST(IsQsoLine, OnlyALineThatBeginsWithTheTag) {
    struct Case {
        const char16_t* line;
        bool qso;
    };
    const Case cases[] = {
        {u"QSO:  3500 CW 2007-03-18 1408 XZ9K", true},
        {u"QSO:", true},
        {u"SOAPBOX: Bara 3 QSO: kul ändå", false},
        {u" QSO:  3500 CW", false},
        {u"qso:  3500 CW", false},
        {u"QSO", false},
        {u"XQSO:", false},
        {u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.line));
        EXPECT_EQ(isQsoLine(c.line), c.qso);
    }
}

const Text kQso1 =
    u"QSO:  3500 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599    8 JO77QQ";
const Text kQso2 =
    u"QSO:  7000 CW 2007-03-18 1409 XZ9K          599   11 KO18RR SM5ABC        599   12 JO89AB";

// A whole header as the new-log dialog writes it, with `soapbox` in its
// first SOAPBOX line, then the QSO lines.
VectorLines logWithSoapbox(const Text& soapbox, const std::vector<Text>& qsos) {
    std::vector<Text> lines = {
        u"START-OF-LOG: 2.0",   u"CALLSIGN: XZ9K",
        u"CATEGORY: SINGLE-OP", u"CATEGORY-OVERLAY: ",
        u"CLAIMED-SCORE: ",     u"CLUB: ",
        u"CONTEST: ZRF-MT-CW",  u"CREATED-BY: XX0ZZQ Kvistlogg för ZRF MT, V2.06",
        u"NAME: Åke Öberg",     u"ADDRESS: Ängsvägen 3",
        u"ADDRESS: Småby",      u"OPERATORS: ",
        u"SOAPBOX: " + soapbox, u"SOAPBOX: "};
    lines.insert(lines.end(), qsos.begin(), qsos.end());
    return VectorLines(lines);
}

TEST(QsoLineReaders, ASoapboxHoldingTheTagIsNoQsoLine) {
    // The SOAPBOX texts an operator may type; the own square and the counts
    // must not change with them.
    const Text soapboxes[] = {
        u"",
        u"Bara 3 QSO: kul ändå",
        u"QSO: " + Text(39, u'.') + u"ABCDEF", // an own square in its columns
        u"QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 KO18RR SM6XYZ        599    1 JO67",
    };
    for (const Text& soapbox : soapboxes) {
        SCOPED_TRACE(toUtf8(soapbox));
        const VectorLines log = logWithSoapbox(soapbox, {kQso1, kQso2});

        const Score s = computeScore(log);
        ASSERT_TRUE(s.found);
        EXPECT_EQ(s.ownSquare, u"KO18");
        EXPECT_EQ(s.qsos(), 2);
        EXPECT_EQ(s.band80.squares, std::vector<Text>{u"JO77"});
        EXPECT_EQ(s.band40.squares, std::vector<Text>{u"JO89"});
        EXPECT_EQ(scoredLines(log), (std::vector<int>{14, 15}));

        const CheckOutcome c = checkLog(log, u"XZ9K");
        EXPECT_TRUE(c.examined);
        EXPECT_TRUE(c.messages.empty()) << toUtf8(c.messages.at(0).text);
        EXPECT_TRUE(checkEveryQsoLine(log, u"XZ9K").empty());

        EXPECT_TRUE(isWorked(u"SM5ABC", log.text(), u"7000"));
    }

    // A log whose last line is a SOAPBOX holding the tag (a header only):
    // opening it takes no QSO from that line.
    VectorLines header = logWithSoapbox(u"x", {});
    header.append(u"SOAPBOX: Bara 3 QSO: kul ändå");
    EXPECT_FALSE(readLastQso(header));
    header.append(kQso2);
    ASSERT_TRUE(readLastQso(header));
    EXPECT_EQ(readLastQso(header)->sentNumber, u"11");
}

TEST(QsoLineReaders, TheCheckJudgesAFaultyQsoLineButNoHeaderLine) {
    // The check still finds a bad QSO line after such a SOAPBOX, on its own
    // line.
    Text bad = kQso2;
    bad.replace(25, 4, u"2460");
    const VectorLines log = logWithSoapbox(u"Bara 3 QSO: kul ändå", {kQso1, bad});
    const CheckOutcome c = checkLog(log, u"XZ9K");
    ASSERT_TRUE(c.faultyLine);
    EXPECT_EQ(*c.faultyLine, 15);
    const std::vector<QsoLineFault> all = checkEveryQsoLine(log, u"XZ9K");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].line, 15);
}

} // namespace
} // namespace kvist
