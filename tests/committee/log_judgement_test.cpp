// One log judged alone, as the log robot and the check before sending judge
// it: the same findings as a committee's run over the log gives.
#include "committee/log_judgement.h"

#include "committee/reports.h"
#include "committee/run.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvist::committee {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

const fs::path kData = fs::path(KVIST_TEST_DATA) / "committee";

std::vector<int> linesOf(const std::vector<LineFinding>& findings) {
    std::vector<int> out;
    for (const LineFinding& f : findings)
        out.push_back(f.line);
    return out;
}

TEST(JudgeLog, TheFileItsFormatItsHeaderAndItsScore) {
    const LogJudgement j = judgeLog(readBytes(kData / "december" / "sm3not.log"), u"sm3not.log");
    EXPECT_FALSE(j.notALog);
    EXPECT_TRUE(j.accepted());
    EXPECT_EQ(j.format, u"Cabrillo 3.0");
    EXPECT_EQ(j.encoding, u"UTF-8");
    EXPECT_EQ(j.call, u"SM3NOT");
    EXPECT_EQ(j.contest, u"ZRF-MT-CW");
    EXPECT_EQ(j.placing.category, Category::SingleOpQrp);
    EXPECT_EQ(j.name, u"Nora Olsson");
    EXPECT_EQ(j.claimedScoreWritten, Text(u"30"));
    // Taken from the log: its mode and the hour of its QSOs.
    EXPECT_TRUE(j.modeTaken);
    EXPECT_TRUE(j.periodTaken);
    EXPECT_EQ(j.test.mode, Mode::Cw);
    EXPECT_EQ(j.test.period, parsePeriod("2026-12-13T0700/0800"));
    // Its padded lines in this program's columns get no error of this
    // program's own format.
    EXPECT_TRUE(j.formal.empty());
    EXPECT_TRUE(j.messages.empty());
    EXPECT_EQ(j.qsoLines, 5u);
    EXPECT_EQ(j.claimed.qsos(), 5);
    EXPECT_EQ(j.claimed.total(), 5 * 2 * 5);
    EXPECT_EQ(j.withoutOwnFaults.total(), j.claimed.total());
}

TEST(JudgeLog, TheLinesThatCannotCountAndWhy) {
    // TLF's cut exchange: every line unreadable, said why.
    const LogJudgement tlf = judgeLog(readBytes(kData / "tlf" / "SM5TLA.cbr"), u"SM5TLA.cbr");
    EXPECT_EQ(linesOf(tlf.unreadable), (std::vector<int>{17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(tlf.unreadable[0].reason, u"lokatorn är ingen lokator: \"J\"");
    EXPECT_EQ(tlf.unreadable[0].text,
              u"QSO:  7000 CW 2026-12-13 0702 SM5TLA        599 0001 J SM6TLB        599    1 J");
    EXPECT_EQ(tlf.claimed.qsos(), 0);
    ASSERT_EQ(tlf.messages.size(), 7u);
    EXPECT_EQ(tlf.messages[0].line, 17);
    EXPECT_EQ(tlf.messages[0].message, u"Oläslig QSO-rad: lokatorn är ingen lokator: \"J\"");

    // This program's log with a wrong date and a phone line, in the hour
    // the committee names.
    JudgeOptions named;
    named.period = parsePeriod("2026-12-13T0700/0800");
    const LogJudgement kva =
        judgeLog(readBytes(kData / "december" / "sm2kva.log"), u"sm2kva.log", named);
    EXPECT_FALSE(kva.periodTaken);
    EXPECT_EQ(kva.format, u"Cabrillo 2.0 (Kvistloggs eget format)");
    EXPECT_EQ(kva.encoding, u"Windows-1252");
    ASSERT_EQ(kva.outsidePeriod.size(), 1u);
    EXPECT_EQ(kva.outsidePeriod[0].line, 17);
    EXPECT_EQ(kva.outsidePeriod[0].reason, u"2026-12-12 0725, testen är 2026-12-13 0700-0800 UTC");
    ASSERT_EQ(kva.wrongMode.size(), 1u);
    EXPECT_EQ(kva.wrongMode[0].line, 20);
    EXPECT_EQ(kva.wrongMode[0].reason, u"PH, testen är ZRF-MT-CW");
    ASSERT_EQ(kva.formal.size(), 2u);
    EXPECT_EQ(kva.formal[0].line, 20);
    EXPECT_EQ(kva.formal[0].message, u"Fel i Mode:, \"PH\" borde vara \"CW\"?");
    EXPECT_EQ(kva.formal[1].line, 0);
    EXPECT_EQ(kva.formal[1].message, u"CONTEST: ZRF-MT-CW, men 1 QSO-rad är PH");
    EXPECT_EQ(kva.claimed.qsos(), 6);
    EXPECT_EQ(kva.withoutOwnFaults.qsos(), 4);
}

TEST(JudgeLog, ALogOfTheOtherContestOrNoLogAtAll) {
    JudgeOptions cw;
    cw.mode = Mode::Cw;
    const LogJudgement ssb = judgeLog(readBytes(kData / "december" / "sm0ssb.log"), u"a.log", cw);
    EXPECT_EQ(ssb.logTest, Mode::Phone);
    EXPECT_EQ(ssb.otherTest, u"loggen gäller ZRF-MT-SSB, testen är ZRF-MT-CW");
    EXPECT_FALSE(ssb.accepted());
    EXPECT_TRUE(ssb.wrongMode.empty()); // the whole log is named, not each line
    EXPECT_EQ(ssb.withoutOwnFaults.qsos(), 0);
    // Judged by its own contest, it is a log like any other.
    EXPECT_TRUE(judgeLog(readBytes(kData / "december" / "sm0ssb.log"), u"a.log").accepted());

    for (const auto& [bytes, why] : std::vector<std::pair<std::string, Text>>{
             {"", u"tom fil"},
             {std::string("START-OF-LOG: 2.0\0\x01\x02", 20), u"binär fil, inte en logg"},
             {"Hej!\n", u"inte en logg: ingen rad börjar med START-OF-LOG: eller QSO:"}}) {
        const LogJudgement j = judgeLog(bytes, u"x.log");
        EXPECT_EQ(j.notALog, why);
        EXPECT_FALSE(j.accepted());
    }
}

// What the judgement of each log alone says is what a committee's run says
// of it, whatever the format.
TEST(JudgeLog, SaysOfEachLogWhatTheRunSays) {
    for (const char* folder : {"logs", "foreign", "tlf", "december"})
        for (const fs::directory_entry& e : fs::directory_iterator(kData / folder)) {
            SCOPED_TRACE(e.path().string());
            const Text name = fromUtf8(e.path().filename().string());
            const LogJudgement j = judgeLog(readBytes(e.path()), name);
            std::vector<FileProblem> problems;
            std::vector<StationLog> logs =
                readLogs(expandInputs({e.path().string()}, problems), problems, nullptr);
            ASSERT_EQ(logs.size(), 1u);
            const Results r = evaluate(std::move(logs), std::move(problems), Settings());
            std::vector<Text> run;
            for (const CheckFinding& m : j.messages)
                run.push_back(name + (m.line > 0 ? u":" + toText(m.line) : Text()) + u": " +
                              m.message);
            EXPECT_EQ(run, checkMessages(r, 0));
            EXPECT_EQ(j.claimed.total(), r.logs[0].claimed.total());
            EXPECT_EQ(j.test.period, r.test.period);
            EXPECT_EQ(j.placing.category, r.standings.stations[0].category);
        }
}

} // namespace
} // namespace kvist::committee
