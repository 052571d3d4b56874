// The preview and kvistlogg-check give the same verdicts on the same log:
// the built committee program is run on each fixture log alone, and every
// line it does not count for what the log itself holds is the line the
// preview flags for the same reason, and no other.
#include "review/log_review.h"

#include "review_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>

namespace kvist::review {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::fixtureHistory;
using testing::fixtureLog;
using testing::kReviewData;

class Folder {
  public:
    Folder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() /
                ("kvist-review-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// One CSV row's fields: quoted ones with their doubled quotes undone.
std::vector<std::string> csvFields(const std::string& row) {
    std::vector<std::string> out;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"')
                field += row[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';' || c == ',') {
            out.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    out.push_back(field);
    return out;
}

// The committee's outcome of every QSO line of the log: its 1-based line
// and the outcome's name, from qso.csv.
std::map<int, std::string> committeeOutcomes(const std::string& log) {
    Folder dir;
    const std::string command = "cd '" + dir.path().string() +
                                "' && '" KVIST_CHECK_PROGRAM "' -o out '" + kReviewData + log +
                                "' </dev/null >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(raw != -1 && WIFEXITED(raw)) << log;
    std::string csv = fileBytes((dir.path() / "out/qso.csv").string());
    if (csv.rfind("\xEF\xBB\xBF", 0) == 0)
        csv.erase(0, 3);
    std::map<int, std::string> out;
    std::vector<std::string> headings;
    std::size_t start = 0;
    while (start < csv.size()) {
        std::size_t end = csv.find("\r\n", start);
        if (end == std::string::npos)
            end = csv.size();
        const std::vector<std::string> fields = csvFields(csv.substr(start, end - start));
        start = end + 2;
        if (headings.empty()) {
            headings = fields;
            continue;
        }
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < fields.size() && i < headings.size(); ++i)
            row[headings[i]] = fields[i];
        out[std::stoi(row["Rad"])] = row["Utfall"];
    }
    EXPECT_FALSE(out.empty()) << log << ": no qso.csv";
    return out;
}

// The committee's outcomes that a log alone decides, and the preview's
// finding for each.
const std::map<std::string, FindingKind> kAloneOutcomes = {
    {"Oläslig rad", FindingKind::Unreadable},
    {"Utanför testet", FindingKind::OutsideTest},
    {"Fel trafiksätt", FindingKind::OtherMode},
    {"Dubblett", FindingKind::Duplicate},
};

TEST(SameVerdict, ThePreviewFlagsTheLinesTheCommitteeDoesNotCount) {
    const CallHistory history = fixtureHistory();
    for (const std::string log :
         {"planted.log", "clean.log", "foreign.log", "trial/SM5TST_MT2612_CW.log"}) {
        std::set<std::pair<int, FindingKind>> committee;
        for (const auto& [line, outcome] : committeeOutcomes(log))
            if (const auto kind = kAloneOutcomes.find(outcome); kind != kAloneOutcomes.end())
                committee.emplace(line, kind->second);

        const Review r = reviewLog(fixtureLog(log), &history);
        std::set<std::pair<int, FindingKind>> preview;
        for (const Finding& f : r.findings)
            for (const auto& [outcome, kind] : kAloneOutcomes)
                if (f.kind == kind)
                    preview.emplace(f.line + 1, f.kind);

        EXPECT_EQ(preview, committee) << log;
        if (log == "planted.log" || log == "foreign.log") {
            EXPECT_FALSE(committee.empty()) << log << ": the fixture plants none";
        }
    }
}

} // namespace
} // namespace kvist::review
