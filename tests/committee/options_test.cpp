/*
 * Checks how a list of arguments becomes options: parseArguments returns the options together with
 * an error text, set only when the usage is wrong, and flags for help and version. Each test
 * passes a whole argument list, without the program name, and reads the result, so the tests share
 * no state. Defaults are checked beside the given values, because a run without flags depends on
 * them. The error texts are compared word for word, so a change of wording must be made here as
 * well.
 */
#include "committee/options.h"

#include <gtest/gtest.h>

namespace kvist::committee {
namespace {

TEST(ParseArguments, OptionsInEveryUsualSpelling) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> inputs;
        std::string output;
        int tolerance;
    };
    // A short flag takes its value from the next argument or from its own tail: "-out" is -o with
    // "ut", and "-t0" is tolerance 0. After "--" even "-o" is a log name, and a lone "-" is one
    // too. The tolerances 0 and 1440 are the ends of the permitted range.
    const std::vector<Case> cases = {
        {{"a.log"}, {"a.log"}, "resultat", 5},
        {{"-o", "ut", "a.log", "loggar"}, {"a.log", "loggar"}, "ut", 5},
        {{"-out", "a.log"}, {"a.log"}, "ut", 5},
        {{"--output=ut", "--tolerance", "10", "a.log"}, {"a.log"}, "ut", 10},
        {{"a.log", "-t0"}, {"a.log"}, "resultat", 0},
        {{"--tolerance=1440", "--", "-o"}, {"-o"}, "resultat", 1440},
        {{"-"}, {"-"}, "resultat", 5},
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parseArguments(c.args);
        // The error is dereferenced only when the assertion fails, that is when there is one,
        // because the streamed part is not evaluated otherwise.
        ASSERT_FALSE(p.error) << *p.error;
        EXPECT_EQ(p.options.inputs, c.inputs);
        EXPECT_EQ(p.options.outputFolder, c.output);
        EXPECT_EQ(p.options.settings.toleranceMinutes, c.tolerance);
    }
}

// Without the flag four outcomes stand. With it the list replaces them and is not added to them:
// "confirmed,busted-call" makes Unique fall, although it stands by default.
TEST(ParseArguments, AcceptNamesTheOutcomesThatStand) {
    const ParsedArguments defaults = parseArguments({"a.log"});
    for (Outcome o : kAllOutcomes)
        EXPECT_EQ(defaults.options.settings.standing.stands(o),
                  o == Outcome::Confirmed || o == Outcome::Uncheckable ||
                      o == Outcome::Unverified || o == Outcome::Unique);
    const ParsedArguments p = parseArguments({"--accept", "confirmed,busted-call", "a.log"});
    ASSERT_FALSE(p.error);
    for (Outcome o : kAllOutcomes)
        EXPECT_EQ(p.options.settings.standing.stands(o),
                  o == Outcome::Confirmed || o == Outcome::BustedCall);
    // An empty list is valid and lets no outcome stand, unlike an empty --output, which is an
    // error.
    const ParsedArguments none = parseArguments({"--accept=", "a.log"});
    ASSERT_FALSE(none.error);
    EXPECT_FALSE(none.options.settings.standing.stands(Outcome::Confirmed));
}

// The flag may be repeated, in either spelling, and the names are collected in the order given.
TEST(ParseArguments, PreferNamesTheLogsToUse) {
    const ParsedArguments p =
        parseArguments({"--prefer", "b.log", "--prefer=loggar/c.log", "loggar"});
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.options.preferred, (std::vector<std::string>{"b.log", "loggar/c.log"}));
    // As the last argument the flag has no value left to take, which is an error and not an empty
    // preference.
    EXPECT_TRUE(parseArguments({"a.log", "--prefer"}).error);
}

TEST(ParseArguments, PenaltyAndUnverifiedLogs) {
    const ParsedArguments p = parseArguments({"--penalty", "2", "--unverified-logs=3", "a.log"});
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.options.settings.judging.penaltyQsos, 2);
    EXPECT_EQ(p.options.settings.judging.unverifiedLogs, 3);
    const ParsedArguments defaults = parseArguments({"a.log"});
    EXPECT_EQ(defaults.options.settings.judging.penaltyQsos, 0);
    EXPECT_EQ(defaults.options.settings.judging.unverifiedLogs, 2);
    // Negative numbers and text are refused, and so is 101 for the unverified logs.
    for (const char* bad : {"--penalty=-1", "--penalty=x", "--unverified-logs=101"})
        EXPECT_TRUE(parseArguments({bad, "a.log"}).error) << bad;
}

TEST(ParseArguments, ThePeriodAndTheContestOfTheTest) {
    const ParsedArguments none = parseArguments({"a.log"});
    // Left unset and not filled with a default, so later code can tell that the committee named
    // neither.
    EXPECT_FALSE(none.options.settings.period);
    EXPECT_FALSE(none.options.settings.mode);
    const ParsedArguments p =
        parseArguments({"--period", "2026-12-13T0700/0800", "--contest=ZRF-MT-SSB", "a.log"});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(p.options.settings.period, parsePeriod("2026-12-13T0700/0800"));
    EXPECT_EQ(p.options.settings.mode, Mode::Phone);
    // The full contest name and the short mode are both accepted, the short one in either case.
    for (const char* cw : {"ZRF-MT-CW", "cw", "CW"})
        EXPECT_EQ(parseArguments({"--contest", cw, "a.log"}).options.settings.mode, Mode::Cw) << cw;
    EXPECT_EQ(parseArguments({"--contest", "SSB", "a.log"}).options.settings.mode, Mode::Phone);
}

TEST(ParseArguments, WrongUsageSaysWhat) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // "-t -1" shows that a value is taken as it stands even when it begins with a dash: the
    // complaint is about the tolerance, not about an unknown flag. 1441 is one past the limit, and
    // "5x" must not be read as 5. For "--output=" the message names the flag without its equals
    // sign.
    const std::vector<Case> cases = {
        {{}, "ingen logg angiven"},
        {{"-o", "ut"}, "ingen logg angiven"},
        {{"--bogus", "a.log"}, "okänd flagga \"--bogus\""},
        {{"-x", "a.log"}, "okänd flagga \"-x\""},
        {{"a.log", "-o"}, "flaggan \"-o\" saknar värde"},
        {{"--output=", "a.log"}, "flaggan \"--output\" saknar mapp"},
        {{"-t", "fem", "a.log"}, "fel tidstolerans \"fem\", ska vara minuter från 0 till 1440"},
        {{"-t", "-1", "a.log"}, "fel tidstolerans \"-1\", ska vara minuter från 0 till 1440"},
        {{"-t", "1441", "a.log"}, "fel tidstolerans \"1441\", ska vara minuter från 0 till 1440"},
        {{"-t", "5x", "a.log"}, "fel tidstolerans \"5x\", ska vara minuter från 0 till 1440"},
        {{"--accept", "confirmed,nil", "a.log"}, "okänt utfall \"nil\" i --accept"},
        {{"--period", "2026-12-13", "a.log"},
         "fel testtid \"2026-12-13\", ska vara datum, start och slut som 2026-12-13T0700/0800"},
        {{"--period=2026-13-13T0700/0800", "a.log"},
         "fel testtid \"2026-13-13T0700/0800\", ska vara datum, start och slut som "
         "2026-12-13T0700/0800"},
        {{"--contest", "ZRF-MT-RTTY", "a.log"},
         "okänd test \"ZRF-MT-RTTY\", ska vara ZRF-MT-CW eller ZRF-MT-SSB"},
    };
    for (const Case& c : cases) {
        const ParsedArguments p = parseArguments(c.args);
        // Fatal, as the next line dereferences the error.
        ASSERT_TRUE(p.error) << c.error;
        EXPECT_EQ(*p.error, c.error);
    }
}

// An argument list without a log is otherwise an error, so these flags have to be exempt from that
// check.
TEST(ParseArguments, HelpAndVersionNeedNoLog) {
    EXPECT_TRUE(parseArguments({"--help"}).help);
    EXPECT_FALSE(parseArguments({"-h"}).error);
    EXPECT_TRUE(parseArguments({"-V"}).version);
    EXPECT_FALSE(parseArguments({"--version"}).error);
    // Every option and every outcome, with its Swedish name.
    for (const char* text :
         {"-o, --output MAPP", "--period TID", "--contest TEST", "--unverified-logs N",
          "Utanför testet", "Fel trafiksätt", "Kan inte kontrolleras", "outside-period",
          "wrong-mode", "uncheckable"})
        EXPECT_NE(helpText().find(text), std::string::npos) << text;
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // version number itself open.
    EXPECT_EQ(versionText().rfind("kvistlogg-check (Kvistlogg) ", 0), 0u);
}

} // namespace
} // namespace kvist::committee
