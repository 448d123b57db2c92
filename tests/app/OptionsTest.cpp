// The command line: the window size, the platform answered as and the economy service's address.
#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Feeds argument lists to Options::Parse and reads back both the returned error and the Options it
// filled. Parse answers with an empty optional when it accepts the list and with a message when it
// refuses. Every call gets its own Options, so a value stored by one case cannot make the next one
// pass.
TEST(OptionsTest, WindowSizeTakesWidthByHeightAndRefusesNonsense) {
    Options defaults;
    // An empty argument list is valid, so the defaults below are what a launch with no switches
    // gets.
    ASSERT_FALSE(Options::Parse({}, defaults));
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);

    struct Case {
        const char* text;
        int width, height;  // 0: refused
    };
    // The accepted rows show that either case of the separator works. The refused ones drop a
    // side, add a third number, go negative or leave the range: a width of 10 is too small while
    // 64 passes, and 99999 is too large.
    for (const Case& c : {Case{"1280x720", 1280, 720}, Case{"1080X1920", 1080, 1920}, Case{"64x64", 64, 64},
                          Case{"1280", 0, 0}, Case{"x720", 0, 0}, Case{"1280x", 0, 0}, Case{"-5x720", 0, 0},
                          Case{"10x720", 0, 0}, Case{"1280x720x3", 0, 0}, Case{"99999x720", 0, 0}}) {
        Options o;
        const auto error = Options::Parse({"--window-size", c.text}, o);
        // A zero width marks a refused row, as no accepted size in the table has one.
        if (c.width == 0) {
            EXPECT_TRUE(error.has_value()) << c.text;
            // A refused size must not leak into the result: after "10x720" the width still reads
            // 540, not 10.
            EXPECT_EQ(o.width, 540) << c.text;
        } else {
            ASSERT_FALSE(error.has_value()) << c.text << ": " << *error;
            EXPECT_EQ(o.width, c.width);
            EXPECT_EQ(o.height, c.height);
        }
    }
    Options missing;
    EXPECT_TRUE(Options::Parse({"--window-size"}, missing).has_value());
}

TEST(OptionsTest, PlatformNamesOneOfTheFourAndDefaultsToTheDesktop) {
    Options defaults;
    ASSERT_FALSE(Options::Parse({}, defaults));
    EXPECT_EQ(defaults.platform, "desktop");
    for (const char* name : {"desktop", "web", "android", "ios"}) {
        Options o;
        EXPECT_FALSE(Options::Parse({"--platform", name}, o).has_value()) << name;
        EXPECT_EQ(o.platform, name);
    }
    // The vector type is spelled out for each element because a range-for cannot deduce a type
    // from nested bare braces. The rows are an unknown name, an empty name and a switch with no
    // value after it.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--platform", "windows"},
                                          std::vector<std::string>{"--platform", ""},
                                          std::vector<std::string>{"--platform"}}) {
        Options o;
        EXPECT_TRUE(Options::Parse(bad, o).has_value());
        EXPECT_EQ(o.platform, "desktop");
    }
}

TEST(OptionsTest, TheEconomyServiceTakesAnHttpAddress) {
    // Both schemes are accepted, and the text is stored unchanged, trailing slash included.
    for (const char* url : {"http://127.0.0.1:8080/economy/", "https://economy.example/"}) {
        Options o;
        EXPECT_FALSE(Options::Parse({"--economy", url}, o).has_value()) << url;
        EXPECT_EQ(o.economy, url);
    }
    // Refused are an address without a scheme, one with another scheme, and the switch without a
    // value.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--economy", "127.0.0.1:8080"},
                                          std::vector<std::string>{"--economy", "ftp://x/"},
                                          std::vector<std::string>{"--economy"}}) {
        Options o;
        EXPECT_TRUE(Options::Parse(bad, o).has_value());
    }
}

TEST(OptionsTest, TheMonthlyPassStoreTakesAnHttpAddress) {
    Options o;
    EXPECT_FALSE(Options::Parse({"--monthly-pass", "http://127.0.0.1:8080/monthlypass/"}, o).has_value());
    EXPECT_EQ(o.monthlyPass, "http://127.0.0.1:8080/monthlypass/");
    for (std::vector<std::string> bad : {std::vector<std::string>{"--monthly-pass", "127.0.0.1:8080"},
                                          std::vector<std::string>{"--monthly-pass"}}) {
        Options other;
        EXPECT_TRUE(Options::Parse(bad, other).has_value());
    }
}
