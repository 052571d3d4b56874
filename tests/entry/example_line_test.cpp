// The example line: a QSO line of the log's mode, in the columns the entry
// row logs.
#include "core/log_format.h"
#include "entry/example_line.h"

#include <gtest/gtest.h>

namespace kvist {
namespace {

TEST(ExampleLine, IsALoggedLineOfEachModeInTheSameColumns) {
    struct Case {
        Mode mode;
        const char16_t* line;
    };
    const Case cases[] = {
        {Mode::Cw, u"QSO:  7000 CW 2007-03-18 1408 XZ9K          599   10 KO18RR XX0ZZQ        599"
                   u"   08 JO77QQ  "},
        {Mode::Phone, u"QSO:  7000 PH 2007-03-18 1408 XZ9K          59    10 KO18RR XX0ZZQ      "
                      u"  59    08 JO77QQ  "},
    };
    for (const Case& c : cases) {
        const ModeRule& rule = contestRules().modeRule(c.mode);
        SCOPED_TRACE(std::string(rule.field.begin(), rule.field.end()));
        const Text line = exampleQsoLine(c.mode);
        EXPECT_EQ(line, c.line);
        // Each field stands where a logged line has it.
        EXPECT_EQ(fieldOf(line, QsoField::Mode), rule.field);
        EXPECT_EQ(trim(fieldOf(line, QsoField::SentReport)), rule.report);
        EXPECT_EQ(trim(fieldOf(line, QsoField::ReceivedReport)), rule.report);
        EXPECT_EQ(fieldOf(line, QsoField::SentNumber), u" 10");
        EXPECT_EQ(fieldOf(line, QsoField::Call), u"XX0ZZQ       ");
        EXPECT_EQ(fieldOf(line, QsoField::ReceivedLocator), u"JO77QQ");
    }
}

} // namespace
} // namespace kvist
