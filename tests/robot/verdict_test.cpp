// What the robot tells an operator is what kvistlogg-check finds: the same
// logs judged by the robot and by the built committee tool.
#include "robot/log_verdict.h"

#include "robot_fixture.h"

#include <cstdlib>
#include <sstream>

namespace {

using namespace kvist::robot;
using namespace kvist::robot::testing;
namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// Runs the committee tool through the shell from inside `dir`, so that its `out` folder and both
// captured streams land there and go away with the folder. Standard input is /dev/null, so the
// tool can't wait for a keyboard. The paths stand in single quotes and so must not hold one
// themselves.
ToolRun runTool(const TempFolder& dir, const fs::path& logs) {
    const std::string command = "cd '" + dir.path().string() +
                                "' && '" KVIST_CHECK_PROGRAM "' -o out '" + logs.string() +
                                "' </dev/null >stdout.txt 2>stderr.txt";
    ToolRun r;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. The status stays -1 when the shell
    // could not be started or was ended by a signal.
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(readBytes(dir / "stdout.txt"));
    for (std::string line; std::getline(out, line);)
        r.out.push_back(line);
    r.err = readBytes(dir / "stderr.txt");
    return r;
}

// Splits one CSV line into fields, with quotes resolved. The list starts with one empty field, so
// an empty line gives one field, not none. For example, "a ""b"", c",d gives two fields: a "b", c
// and then d.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside a quoted field is one literal quote. This must be tested before
        // the single quote below, which would otherwise close the field and open it again, losing
        // the character.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// The claimed score the tool's tables give the station, and whether it is
// in a ranked table.
struct Tabled {
    std::optional<long long> claimed;
    bool ranked = false;
};
// Looks the station up in the three result tables, finding the columns by heading rather than by
// position. A station in none of them keeps an empty claimed score and is not ranked.
Tabled tabled(const fs::path& out, const std::string& call) {
    Tabled t;
    for (const char* table : {"single-op.csv", "single-op-qrp.csv", "ej-rankade.csv"}) {
        std::istringstream in(readBytes(out / table));
        std::string line;
        std::getline(in, line);
        // Left in place, these three bytes would be part of the first heading, and the search for
        // that column by name would fail.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3); // the byte-order mark
        const std::vector<std::string> headings = csvFields(line);
        const auto column = std::find(headings.begin(), headings.end(), "Uppgiven poäng");
        const auto callColumn = std::find(headings.begin(), headings.end(), "Anrop");
        if (column == headings.end() || callColumn == headings.end())
            continue;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = csvFields(line);
            // The size check comes first because it keeps both indexes inside the row; a blank
            // line, with its single field, is passed over here.
            if (f.size() == headings.size() && f[callColumn - headings.begin()] == call) {
                t.claimed = std::stoll(f[column - headings.begin()]);
                t.ranked = std::string(table) != "ej-rankade.csv";
            }
        }
    }
    return t;
}

// The tool's lines about one file, as the robot words them for its sender:
// "Rad 13: ..." for a line, the message alone for the log.
std::vector<std::string> aboutFile(const std::vector<std::string>& out, const std::string& file,
                                   std::optional<std::string>& categoryProblem) {
    std::vector<std::string> found;
    for (const std::string& line : out) {
        if (line.rfind(file + ":", 0) != 0)
            continue;
        std::string rest = line.substr(file.size() + 1);
        // These two messages also begin with a space, so they must be taken out before the general
        // case below. They go to categoryProblem, since the robot reports them apart from its list
        // of problems.
        if (rest.rfind(" kategorin kan inte placeras: ", 0) == 0 ||
            rest.rfind(" rankas inte: ", 0) == 0) {
            categoryProblem = rest.substr(1);
            continue;
        }
        if (rest.rfind(" ", 0) == 0) {
            found.push_back(rest.substr(1));
            continue;
        }
        const std::size_t colon = rest.find(": ");
        found.push_back("Rad " + rest.substr(0, colon) + ": " + rest.substr(colon + 2));
    }
    return found;
}

TEST(RobotVerdict, EveryLogGetsWhatKvistloggCheckFindsInIt) {
    std::vector<fs::path> logs;
    for (const char* folder : {"committee/logs", "committee/foreign", "committee/tlf"})
        for (const fs::directory_entry& e : fs::directory_iterator(kData / folder))
            logs.push_back(e.path());
    for (const char* file : {"check_clean.log", "check_clean_ph.log", "score_example.log",
                             "xz9k_mt0703_cw.log", "whole_contest/XZ9K_MT0703_CW.log"})
        logs.push_back(kData / file);
    // directory_iterator gives files in no particular order; sorting makes the runs and their
    // traces come in the same order each time.
    std::sort(logs.begin(), logs.end());
    const CommitteeCheck check;
    int judged = 0;
    for (const fs::path& path : logs) {
        SCOPED_TRACE(path.string());
        const std::string bytes = readBytes(path);
        const LogVerdict v = check.judge(bytes);
        TempFolder dir;
        if (v.refusal) {
            // What the robot refuses the tool does not use either; or else
            // it names no station the robot can file it under: the robot
            // asks for a call sign where the tool would rank whatever the
            // CALLSIGN line says.
            dir.write("in/refused.log", bytes);
            const ToolRun r = runTool(dir, dir / "in");
            // The tool names a file it does not use on standard error, so the fixed name
            // refused.log is what to look for there.
            const bool toolRefused = r.err.find("refused.log: ") != std::string::npos;
            EXPECT_TRUE(toolRefused ||
                        v.refusal->find("är ingen anropssignal") != std::string::npos)
                << *v.refusal << "\n"
                << r.err;
            continue;
        }
        // The tool sees the log under the name the robot derives from its call sign. aboutFile
        // needs that same name to pick out the lines about this log.
        const std::string name = CommitteeCheck::logFileNames({v.call}).front();
        dir.write("in/" + name, bytes);
        const ToolRun r = runTool(dir, dir / "in");
        std::optional<std::string> categoryProblem;
        // This call also fills categoryProblem, so it must come before the checks that read it.
        EXPECT_EQ(v.problems, aboutFile(r.out, name, categoryProblem));
        EXPECT_EQ(v.accepted, !categoryProblem.has_value() && v.qsoLines > 0);
        if (categoryProblem) {
            EXPECT_EQ(v.notAcceptedBecause, *categoryProblem);
        }
        const Tabled t = tabled(dir / "out", v.call);
        EXPECT_EQ(t.claimed, v.score);
        // A check log can be accepted and still stand in no ranked table, hence the second
        // condition.
        EXPECT_EQ(t.ranked, v.accepted && v.category != "CHECKLOG");
        ++judged;
    }
    // Refused logs skip the full comparison, so this floor keeps the test from passing with hardly
    // any log compared.
    EXPECT_GE(judged, 12);
}

// Takes the whole way round: logs are uploaded, the committee signs in and starts the check, and
// its result page and zip are fetched. The tool then judges the unpacked logs, and its result page
// must equal the robot's byte for byte.
TEST(RobotVerdict, TheZippedLogsGiveTheToolTheRobotsOwnResult) {
    TestRobot robot;
    for (const fs::directory_entry& e : fs::directory_iterator(kData / "committee/foreign"))
        robot.upload(readBytes(e.path()));
    for (const fs::directory_entry& e : fs::directory_iterator(kData / "committee/logs"))
        robot.upload(readBytes(e.path()));
    const httplib::Headers session = {{"Cookie", robot.signIn()}};
    ASSERT_EQ(robot.client().Post("/kommitte/kontrollera", session, "", "")->status, 303);
    const httplib::Result page = robot.client().Get("/kommitte/kontroll/resultat.html", session);
    const httplib::Result zip = robot.client().Get("/kommitte/loggar.zip", session);
    ASSERT_EQ(page->status, 200);
    ASSERT_EQ(zip->status, 200);

    TempFolder dir;
    dir.write("loggar.zip", zip->body);
    // Needs unzip on the path. The archive must unpack into a folder named loggar, which the tool
    // is then given.
    ASSERT_EQ(std::system(("cd '" + dir.path().string() + "' && unzip -qq loggar.zip").c_str()), 0);
    runTool(dir, dir / "loggar");
    EXPECT_EQ(readBytes(dir / "out/resultat.html"), page->body);
}

} // namespace
