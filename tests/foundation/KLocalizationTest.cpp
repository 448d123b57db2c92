#include <gtest/gtest.h>

#include <string>

#include "foundation/KLocalization.h"

namespace {

class KLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        KLocalization::SetTexts("EN", {
                                          {"play", "play"},
                                          {"one", "x"},
                                          {"empty", ""},
                                          {"lines", "first\\nsecond"},
                                          {"capital", "first\\Nsecond"},
                                          {"doubled", "first\\\\nsecond"},
                                          {"quote", "it\\'s"},
                                          {"russian", "играть"},
                                          {"french", "été"},
                                          {"five", "héllo"},
                                      });
    }
    void TearDown() override {
        KLocalization::testReplaceString = false;
        KLocalization::SetTexts("EN", {});
    }
};

TEST_F(KLocalizationTest, Get) {
    struct Case {
        const char* key;
        bool firstCharUpper;
        std::string expected;
    };
    const Case cases[] = {
        {"play", false, "play"},
        {"play", true, "Play"},
        {"missing_key", false, "missing_key"},
        {"empty", false, "empty"},  // an empty text shows the key
        {"one", true, "x"},         // one character stays as it is
        {"lines", false, "first\nsecond"},
        {"capital", false, "first\nsecond"},
        {"doubled", false, "first\nsecond"},  // the double backslash is reduced first
        {"quote", false, "it's"},
        {"russian", true, "Играть"},
        {"french", true, "Été"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KLocalization::Get(c.key, c.firstCharUpper), c.expected) << c.key;
}

TEST_F(KLocalizationTest, TestModeMasksFoundTextsByCharacters) {
    KLocalization::testReplaceString = true;
    EXPECT_EQ(KLocalization::Get("five"), "*****");
    EXPECT_EQ(KLocalization::Get("missing_key"), "missing_key");
}

}  // namespace
