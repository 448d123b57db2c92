#include <gtest/gtest.h>

#include "engine/Pattern.h"

namespace {

using engine::Pattern;

TEST(PatternTest, MatchesTestsTheWholeSubjectWhileFindsTestsAnyPart) {
    struct Case {
        const char* pattern;
        const char* subject;
        bool matches;
        bool finds;
    };
    const Case cases[] = {
        {"Gold(1|2)", "Gold2", true, true},
        {"Gold(1|2)", "Gold20", false, true},  // a longer subject only contains it
        {"Gold(1|2)", "xGold1", false, true},
        {"^Gold(1|2)$", "Gold20", false, false},  // anchors in the text hold for Finds too
        {"^Gold(1|2)$", "Gold1", true, true},
        {"gold", "Gold", false, false},  // case-sensitive
        {"(a|ab)", "ab", true, true},    // whole match backtracks into the longer branch
        {"", "", true, true},
    };
    for (const Case& c : cases) {
        const Pattern p(c.pattern);
        ASSERT_TRUE(p.IsValid()) << p.Error();
        EXPECT_EQ(p.Matches(c.subject), c.matches) << c.pattern << " on " << c.subject;
        EXPECT_EQ(p.Finds(c.subject), c.finds) << c.pattern << " on " << c.subject;
    }
}

TEST(PatternTest, ABrokenTextKeepsItsTextMatchesNothingAndSaysWhere) {
    const Pattern p("^Gold(1|2$");
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.Text(), "^Gold(1|2$");
    EXPECT_NE(p.Error().find("^Gold(1|2$"), std::string::npos);
    EXPECT_FALSE(p.Matches("Gold1"));
    EXPECT_FALSE(p.Finds("Gold1"));
}

TEST(PatternTest, SubjectsAreUtf8AndInvalidBytesAreNoMatch) {
    const Pattern p("^.{3}$");
    EXPECT_TRUE(p.Matches("čaj"));  // three characters, four bytes
    EXPECT_FALSE(
        p.Matches(std::string("a\xff"
                              "b")));
    // A subject with a zero byte inside is tested whole, not cut at the zero.
    EXPECT_FALSE(Pattern("^a$").Matches(std::string("a\0b", 3)));
}

TEST(PatternTest, CopiesAndMovesKeepMatching) {
    Pattern original("^UA(1|5)$");
    Pattern copy = original;
    Pattern moved = std::move(original);
    EXPECT_TRUE(copy.Matches("UA5"));
    EXPECT_TRUE(moved.Matches("UA1"));
    EXPECT_EQ(copy.Text(), moved.Text());
}

TEST(PatternTest, ReplaceRewritesEveryMatchWithItsGroups) {
    struct Case {
        const char* pattern;
        const char* replacement;
        std::string subject;
        std::string expected;
    };
    const Case cases[] = {
        {"(\\B[A-Z])", " $1", "DestroyBlueMarblesQuest", "Destroy Blue Marbles Quest"},
        {"(\\B[A-Z])", " $1", "Make1ChainComboQuest", "Make1 Chain Combo Quest"},
        {"(\\B[A-Z])", " $1", "", ""},
        {"(\\B[A-Z])", " $1", "quest", "quest"},
        {"(\\B[A-Z])", " $1", "A", "A"},
        // Longer than the first guess of the output's size.
        {"(a)", "[${1}${1}${1}]", std::string(40, 'a'),
         [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "[aaa]";
             return s;
         }()},
        {"(a", "x", "aaa", "aaa"},    // broken pattern
        {"(a)", "$2", "aaa", "aaa"},  // a group it does not have
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pattern(c.pattern).Replace(c.subject, c.replacement), c.expected) << c.pattern;
}

}  // namespace
