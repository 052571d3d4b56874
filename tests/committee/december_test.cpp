// A test as a committee receives it: three logs written by TLF, three by
// this program and two laid out as other programs write Cabrillo 3.0, from
// stations that worked each other on 2026-12-13. Each rule of the test is
// planted in them once; the run gives what a committee would publish, and no
// formal error that is not one.
#include "committee/run.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kvist::committee {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;

const fs::path kData = fs::path(KVIST_TEST_DATA) / "committee";

std::vector<std::string> inputs() {
    return {(kData / "tlf" / "SM5TLA.cbr").string(), (kData / "tlf" / "SM6TLB.cbr").string(),
            (kData / "tlf" / "SM7TLC.cbr").string(), (kData / "december").string()};
}

struct Run {
    int status = -1;
    std::string out, err;
    TempFolder dir;

    std::string file(const std::string& name) const { return readBytes(dir / "out" / name); }
};

std::unique_ptr<Run> run(Settings settings = {}) {
    auto r = std::make_unique<Run>();
    Options options;
    options.inputs = inputs();
    options.outputFolder = (r->dir / "out").string();
    options.settings = settings;
    std::ostringstream out, err;
    r->status = runCommittee(options, out, err, nullptr);
    r->out = out.str();
    r->err = err.str();
    return r;
}

Results evaluated(const Settings& settings = {}) {
    std::vector<FileProblem> problems;
    std::vector<StationLog> logs = readLogs(expandInputs(inputs(), problems), problems, nullptr);
    EXPECT_TRUE(problems.empty());
    return evaluate(std::move(logs), std::move(problems), settings);
}

std::map<std::string, std::string> outcomesByCall(const Results& r) {
    std::map<std::string, std::string> out;
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        std::string& s = out[toUtf8(r.logs[l].call)];
        for (std::size_t q = 0; q < r.logs[l].qsos.size(); ++q)
            s += std::string(s.empty() ? "" : " ") +
                 std::string(outcomeKey(r.verdicts[l][q].outcome));
    }
    return out;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(December, EveryLineGetsTheOutcomeACommitteeWouldPublish) {
    const Results r = evaluated();
    EXPECT_EQ(r.test.mode, Mode::Cw);
    EXPECT_EQ(r.test.period, parsePeriod("2026-12-13T0700/0800"));
    const std::map<std::string, std::string> expected = {
        // TLF's own format cuts the exchange: no line can be read whole.
        {"SM5TLA", "unreadable unreadable unreadable unreadable unreadable unreadable unreadable"},
        // The QSO at 1000 is outside the test; SM4NMM's call busted.
        {"SM6TLB", "uncheckable confirmed confirmed uncheckable confirmed busted-call "
                   "outside-period"},
        // SM4NMM's locator copied wrong.
        {"SM7TLC", "uncheckable confirmed busted-exchange uncheckable confirmed confirmed "
                   "outside-period"},
        // A wrong date (2026-12-12) and a PH line; SM0SSB sent its phone log.
        {"SM2KVA", "uncheckable confirmed outside-period confirmed unverified wrong-mode"},
        // The other side of the wrong date stands; SM6TLB has no such QSO.
        {"SM3KVB", "confirmed confirmed confirmed not-in-log unverified"},
        // A PH line under CATEGORY-MODE: CW, and SM3KVB worked twice on 40 m.
        {"SM4NMM", "confirmed uncheckable confirmed confirmed wrong-mode duplicate"},
        // The other sides of both PH lines stand.
        {"SM3NOT", "confirmed uncheckable unique confirmed confirmed"},
        {"SM0SSB", "wrong-mode wrong-mode wrong-mode"},
    };
    EXPECT_EQ(outcomesByCall(r), expected);

    // The phone log is not ranked and says why; the others are.
    for (std::size_t l = 0; l < r.logs.size(); ++l) {
        const StationResult& s = r.standings.stations[l];
        if (r.logs[l].call == u"SM0SSB")
            EXPECT_EQ(s.otherTest, u"loggen gäller ZRF-MT-SSB, testen är ZRF-MT-CW");
        else
            EXPECT_EQ(s.otherTest, u"") << toUtf8(r.logs[l].call);
    }
    ASSERT_EQ(r.standings.unranked.size(), 1u);
    EXPECT_EQ(r.logs[static_cast<std::size_t>(r.standings.unranked[0].log)].call, u"SM0SSB");
}

TEST(December, NoFormalErrorThatIsNotOne) {
    const auto r = run();
    EXPECT_EQ(r->status, kExitFileProblem); // SM5TLA's lines cannot be read
    std::string messages;
    for (const char* part : {".cbr:", ".log:"})
        for (std::size_t at = r->out.find(part); at != std::string::npos;
             at = r->out.find(part, at + 1)) {
            const std::size_t start = r->out.rfind('\n', at) + 1;
            messages += r->out.substr(start, r->out.find('\n', at) - start + 1);
        }
    EXPECT_EQ(r->out.substr(0, r->out.find("SM5TLA.cbr")),
              "Testen antagen: ZRF-MT-CW, den test flest loggar anger (7 av 8); ange --contest "
              "för att välja.\n"
              "Testens tid antagen: 2026-12-13 0700-0800 UTC, de 60 minuter med flest QSO den dag "
              "flest loggar har; ange --period för att välja.\n");
    std::string expected;
    for (int line = 17; line <= 23; ++line)
        expected += "SM5TLA.cbr:" + std::to_string(line) +
                    ": Oläslig QSO-rad: lokatorn är ingen lokator: \"J\"\n";
    expected += "sm2kva.log:20: Fel i Mode:, \"PH\" borde vara \"CW\"?\n"
                "sm2kva.log: CONTEST: ZRF-MT-CW, men 1 QSO-rad är PH\n"
                "sm4nmm.log: CONTEST: ZRF-MT-CW, men 1 QSO-rad är PH\n"
                "sm4nmm.log: CATEGORY-MODE: CW, men 1 QSO-rad är PH\n"
                "sm0ssb.log: rankas inte: loggen gäller ZRF-MT-SSB, testen är ZRF-MT-CW\n";
    EXPECT_EQ(messages, expected);
    // The logs of other programs are not put through this program's check,
    // and blanks at the ends of lines fault nothing.
    for (const char* report : {"SM3NOT.txt", "SM4NMM.txt", "SM6TLB.txt"})
        EXPECT_TRUE(has(r->file(std::string("rapporter/") + report),
                        "  Loggen är skriven av ett annat program och kontrolleras inte så.\n"))
            << report;
    EXPECT_TRUE(has(r->file("rapporter/SM3KVB.txt"),
                    "Formell kontroll (som \"Kolla Loggen\"):\n  Inga fel.\n"));
}

TEST(December, TheReportsSayWhatTheOtherLogHas) {
    const auto r = run();
    // A line whose other side is cut: found by call, band and time, and
    // counted, with the other log's line.
    EXPECT_TRUE(has(r->file("rapporter/SM6TLB.txt"),
                    "QSO-rader som räknas fast de inte kunde kontrolleras: 2\n\n"
                    "Rad 18: Kan inte kontrolleras: SM5TLA rad 17 kan inte läsas (lokatorn är "
                    "ingen lokator: \"J\")\n"
                    "  Din rad: QSO:  7000 CW 2026-12-13 0702 SM6TLB        599 0001 JO67CD "
                    "SM5TLA        599    1 JO89AB\n"
                    "  SM5TLA rad 17: QSO:  7000 CW 2026-12-13 0702 SM5TLA        599 0001 J "
                    "SM6TLB        599    1 J\n"));
    // The wrong date: this line does not count, the other side's does.
    EXPECT_TRUE(has(r->file("rapporter/SM2KVA.txt"),
                    "Rad 17: Utanför testet: 2026-12-12 0725, testen är 2026-12-13 0700-0800 UTC; "
                    "SM3KVB har samma QSO den 2026-12-13\n"));
    EXPECT_TRUE(
        has(r->file("rapporter/SM2KVA.txt"), "Rad 20: Fel trafiksätt: PH, testen är ZRF-MT-CW\n"));
    EXPECT_TRUE(has(r->file("rapporter/SM6TLB.txt"),
                    "Rad 24: Utanför testet: 2026-12-13 1000, testen är 2026-12-13 0700-0800 "
                    "UTC\n"));
    EXPECT_TRUE(has(r->file("rapporter/SM0SSB.txt"),
                    "Placering: rankas inte (loggen gäller ZRF-MT-SSB, testen är ZRF-MT-CW)\n"));
    // SM3KVB's clock: 0 minutes against SM4NMM, 3 against SM3NOT; no offset
    // most QSOs agree on.
    EXPECT_FALSE(has(r->file("rapporter/SM3KVB.txt"), "Klockan"));
    // The page names the phone log, and the test as taken from the logs.
    const std::string page = r->file("resultat.html");
    EXPECT_TRUE(has(page, "<p>Loggar för den andra testen:</p>\n<ul>\n<li>sm0ssb.log: loggen "
                          "gäller ZRF-MT-SSB, testen är ZRF-MT-CW</li>\n</ul>\n"));
    EXPECT_TRUE(has(page, "<p>Testens tid antagen: 2026-12-13 0700-0800 UTC"));
    // A line that cannot be read shows its own band in qso.csv.
    const std::string qsos = r->file("qso.csv");
    EXPECT_TRUE(has(qsos, "\"SM5TLA.cbr\",\"SM5TLA\",17,\"40m\",\"2026-12-13\",\"0702\",\"SM6TLB\","
                          "\"Oläslig rad\",\"nej\",\"SM6TLB\",18\r\n"));
    EXPECT_TRUE(has(qsos, "\"SM5TLA.cbr\",\"SM5TLA\",21,\"80m\","));
}

TEST(December, TheCommitteeNamesThePeriodAndTheContest) {
    // Named as it was taken: the same verdicts, said as named.
    Settings named;
    named.period = parsePeriod("2026-12-13T0700/0800");
    named.mode = Mode::Cw;
    const Results same = evaluated(named);
    EXPECT_EQ(outcomesByCall(same), outcomesByCall(evaluated()));
    EXPECT_EQ(testLines(same), (std::vector<Text>{u"Testen: ZRF-MT-CW.",
                                                  u"Testens tid: 2026-12-13 0700-0800 UTC."}));
    EXPECT_TRUE(testLines(same, true).empty());

    // A later hour: the first half hour's lines are outside the test.
    Settings later;
    later.period = parsePeriod("2026-12-13T0730/0830");
    const std::map<std::string, std::string> shifted = outcomesByCall(evaluated(later));
    EXPECT_EQ(shifted.at("SM7TLC"), "outside-period outside-period outside-period uncheckable "
                                    "confirmed confirmed outside-period");

    // The phone test: the phone log is the only one of it.
    Settings phone;
    phone.mode = Mode::Phone;
    const Results p = evaluated(phone);
    EXPECT_EQ(outcomesByCall(p).at("SM6TLB"), "wrong-mode wrong-mode wrong-mode wrong-mode "
                                              "wrong-mode wrong-mode wrong-mode");
    EXPECT_EQ(p.standings.unranked.size(), 7u);
}

TEST(December, UnverifiedLogsTakesLinesAwayAndSaysWhich) {
    Settings settings;
    settings.judging.unverifiedLogs = 3;
    const auto r = run(settings);
    // SM0SSB is in two logs, SM2KVA's and SM3KVB's.
    const std::string qsos = r->file("qso.csv");
    EXPECT_TRUE(has(qsos, "\"sm2kva.log\",\"SM2KVA\",19,\"80m\",\"2026-12-13\",\"0752\",\"SM0SSB\","
                          "\"Ej kontrollerad\",\"nej: färre än 3 loggar har anropet\",\"\",\r\n"));
    EXPECT_TRUE(has(r->file("rapporter/SM3KVB.txt"),
                    "Rad 19: Ej kontrollerad: SM0SSB skickade ingen logg men finns i 1 annan "
                    "logg; räknas inte, färre än 3 loggar har anropet (--unverified-logs)\n"));
    EXPECT_TRUE(has(r->file("resultat.html"),
                    "<td>Ej kontrollerad</td><td class=\"n\">2</td><td>ja, när minst 3 loggar "
                    "har anropet (2 rader räknas inte)</td>"));
    // Without it, the same lines count.
    EXPECT_TRUE(has(run()->file("qso.csv"), "\"SM0SSB\",\"Ej kontrollerad\",\"ja\",\"\",\r\n"));
}

} // namespace
} // namespace kvist::committee
