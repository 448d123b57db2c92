/*
 * Checks how KLocalization picks a language, reads its strings.xml and turns a stored text into
 * the text shown. The class keeps its table, active code, remote source and test mode in static
 * state, so the fixtures reset that state or install a table of their own around a test. One group
 * of tests writes small tables into a temporary assets folder, another reads the tables found in
 * the default assets folder, and a third installs texts directly with SetTexts and looks at Get
 * alone. Text goes from the table or the remote source through unescaping and then casing or
 * masking, and a key without text shows itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "foundation/KLocalization.h"
#include "support/EngineFixture.h"

namespace {

// Text tables written into a temporary assets folder.
class KLocalizationTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so assets already has its path. The old assets
    // folder is saved before it is replaced, since the destructor has to hand it back. The English
    // table is written for every test because it is the fallback when another language fails.
    KLocalizationTest() {
        engine::Log::SetConsoleEnabled(false);
        previousAssets_ = engine::Paths::AssetsFolder();
        engine::Paths::SetAssetsFolder(assets.str());
        KLocalization::ResetForTests();
        Table(
            "EN",
            R"(<resources><string name="play">Play</string><string name="k">English k</string></resources>)");
    }
    // Static state outlives the fixture, so the cached table and the assets path are both put back
    // here. ShippedTablesTest sets no folder itself and depends on this.
    ~KLocalizationTest() override {
        KLocalization::ResetForTests();
        engine::Paths::SetAssetsFolder(previousAssets_);
        engine::Log::SetConsoleEnabled(true);
    }
    // Writing a code a second time replaces its table, because an ofstream truncates by default
    // and create_directories accepts a folder that exists. The stream is a temporary, so it is
    // closed and flushed at the end of the statement and a load on the next line sees the whole
    // file. A code that is not passed here has no file at all.
    void Table(const std::string& code, const std::string& xml) {
        auto folder = assets.path() / "Resources" / "Languages" / code;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "strings.xml") << xml;
    }
    // The lambda owns a copy of the map, so the source stays valid after the caller's temporary is
    // gone. An unknown key gives nullopt, while a key stored with "" gives an empty string;
    // KLocalization treats the two differently.
    static KLocalization::RemoteSettings Remote(std::map<std::string, std::string> values) {
        return [values](const std::string& key) -> std::optional<std::string> {
            auto found = values.find(key);
            if (found == values.end()) return std::nullopt;
            return found->second;
        };
    }

    // The destructor body runs before members are destroyed, so the assets path no longer points
    // at this folder by the time assets goes away.
    testsupport::TempDir assets;
    engine::LogCapture log;

private:
    std::string previousAssets_;
};

// The second "play" sits inside a group and comes later in the file, so it must not replace
// "Spielen". "nested" shows that an entry below a group is found and that the text of its inner
// tag is joined on: "Tief " + "unten". The entry without a name has to be passed over without
// failing the load.
TEST_F(KLocalizationTest, FirstEntryOfAKeyWinsAndEntriesMayStandAnywhere) {
    Table("DE", R"(<?xml version="1.0"?>
        <resources>
          <string name="play">Spielen</string>
          <group><string name="play">Zweites</string><string name="nested">Tief <b>unten</b></string></group>
          <string>no name</string>
          <string name="empty"></string>
        </resources>)");
    KLocalization::LoadLanguage("DE");
    EXPECT_EQ(KLocalization::activeLanguage(), "DE");
    EXPECT_EQ(KLocalization::Get("play"), "Spielen");
    EXPECT_EQ(KLocalization::Get("nested"), "Tief unten");
    // An entry with empty text behaves like a missing one: both show the key.
    EXPECT_EQ(KLocalization::Get("empty"), "empty");
    EXPECT_EQ(KLocalization::Get("absent"), "absent");
}

// Inner text in document order at any depth, and a table nested far deeper than a stack frame a
// level allows still loads.
TEST_F(KLocalizationTest, InnerTextAtAnyDepth) {
    // Even 50 bytes of stack a level would need 10 MB at this depth, more than the 8 MB Linux
    // commonly gives a main thread. A reader that recurses into child elements would crash here,
    // so the walk has to keep its place in some other way.
    const int depth = 200000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<b>";
    deep += "x";
    for (int i = 0; i < depth; ++i) deep += "</b>";
    // The pieces of "mixed" are a, b, c, d, the CDATA e, nothing from the empty tag, and f. Text
    // following a closed child (d and f) is the part that is easy to lose. "after" stands behind
    // the deep entry, so it is found only if the reader climbs all the way back up.
    Table("DE", R"(<resources><string name="mixed">a<i>b<u>c</u>d</i><![CDATA[e]]><i/>f</string>)"
                R"(<string name="deep">)" + deep + R"(</string><string name="after">g</string></resources>)");
    KLocalization::LoadLanguage("DE");
    EXPECT_EQ(KLocalization::Get("mixed"), "abcdef");
    EXPECT_EQ(KLocalization::Get("deep"), "x");
    EXPECT_EQ(KLocalization::Get("after"), "g");
}

// Remote keys are built as loc_, the language code, _ and the text key, so "loc_FR_k" answers for
// "k" while French is active and for no other language.
TEST_F(KLocalizationTest, RemoteTextOfTheActiveLanguageWins) {
    Table("FR", "<resources/>");
    Table("DE", "<resources/>");
    KLocalization::SetRemoteSettings(Remote({{"loc_FR_k", "Texte distant"}, {"loc_EN_play", ""}}));

    // The French and German tables are empty, so what Get("k") shows can come from the remote
    // source or from the key itself. German has no remote entry and shows the key; English has
    // none for "k" either and shows its table's text.
    KLocalization::LoadLanguage("FR");
    EXPECT_EQ(KLocalization::Get("k"), "Texte distant");
    KLocalization::LoadLanguage("DE");
    EXPECT_EQ(KLocalization::Get("k"), "k");
    KLocalization::LoadLanguage("EN");
    EXPECT_EQ(KLocalization::Get("k"), "English k");
    // Present but empty: replaces the table's text, so the key shows.
    EXPECT_EQ(KLocalization::Get("play"), "play");
    // No language is loaded again after this call, yet the table's text is back. Remote text must
    // therefore be laid over the table at lookup and not destroy what was loaded.
    KLocalization::SetRemoteSettings(nullptr);
    EXPECT_EQ(KLocalization::Get("play"), "Play");
}

// The stored texts are raw strings, so a backslash in them is a real character, while the shown
// texts use ordinary C++ escapes. For the third row, two backslashes and an n first become one
// backslash and an n, then a line break. Replacing the line break first would leave a stray
// backslash in front of it.
TEST_F(KLocalizationTest, EscapesBecomeTheCharactersTheyStandFor) {
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {R"(one\ntwo)", "one\ntwo"},  {R"(one\Ntwo)", "one\ntwo"},
        {R"(one\\ntwo)", "one\ntwo"},  // the double backslash is reduced first
        {R"(it\'s)", "it's"},         {R"(back\\slash)", "back\\slash"},
        {"plain", "plain"},
    };
    // SetTexts makes the code active and installs its texts in one step, so no LoadLanguage call
    // is needed. Each round replaces the single entry "key".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KLocalization::SetTexts("EN", {{"key", c.stored}});
        EXPECT_EQ(KLocalization::Get("key"), c.shown);
    }
    // A key with no text is unescaped the same way.
    EXPECT_EQ(KLocalization::Get(R"(line\nbreak)"), "line\nbreak");
}

// "ü" and "ö" take two bytes in UTF-8, so casing has to work on whole characters; raising the
// first byte alone would leave "über" unchanged or broken. A text of one character is left as it
// is even when a capital is asked for.
TEST_F(KLocalizationTest, FirstLetterAndCapitals) {
    KLocalization::SetTexts("DE", {{"one", "x"}, {"word", "über alles"}, {"caps", "größe ok"}});
    EXPECT_EQ(KLocalization::Get("one", true), "x");
    EXPECT_EQ(KLocalization::Get("word", true), "Über alles");
    EXPECT_EQ(KLocalization::Get("word", false), "über alles");
    EXPECT_EQ(KLocalization::GetWithCaps("caps"), "GRÖßE OK");  // ß has no single capital
    EXPECT_EQ(KLocalization::GetWithCaps("word"), "ÜBER ALLES");
    // The stored text is in lower case already, so this expects it back unaltered.
    EXPECT_EQ(KLocalization::GetWithoutCaps("word"), "über alles");
}

// "Hällo" is five characters but six bytes in UTF-8, and five stars are expected, so the mask
// counts characters. A missing key stays readable, which makes it stand out among masked texts.
TEST_F(KLocalizationTest, TestModeHidesFoundTextsOnly) {
    KLocalization::SetTexts("EN", {{"five", "Hällo"}});
    KLocalization::testReplaceString = true;
    EXPECT_EQ(KLocalization::Get("five"), "*****");
    EXPECT_EQ(KLocalization::Get("missing"), "missing");
}

// Three ways to fail: German has an unclosed string element, Italian has no file, and "../EN" is a
// code that leads out of the languages folder. InitLanguage absorbs each of them and ends with
// English active and loaded.
TEST_F(KLocalizationTest, BrokenOrMissingTableFallsBackToEnglish) {
    Table("DE", "<resources><string name='play'>Spielen</resources>");
    for (const char* code : {"DE", "IT", "../EN"}) {
        SCOPED_TRACE(code);
        KLocalization::InitLanguage(std::string(code));
        EXPECT_EQ(KLocalization::activeLanguage(), "EN");
        EXPECT_EQ(KLocalization::Get("play"), "Play");
    }
    // One error line for each of the three codes, so a fallback does not pass silently.
    EXPECT_EQ(log.CountContaining("using English", engine::LogLevel::Error), 3);
}

// LoadLanguage throws where InitLanguage would fall back. English is loaded first on purpose of
// the check: if its table survived the failed load, "play" would show "Play" and not the key. A
// caller that catches the exception is left with the new code and no texts until it loads another
// language.
TEST_F(KLocalizationTest, FailedLoadLeavesTheCodeActiveAndTheTableEmpty) {
    KLocalization::LoadLanguage("EN");
    EXPECT_THROW(KLocalization::LoadLanguage("IT"), std::runtime_error);
    EXPECT_EQ(KLocalization::activeLanguage(), "IT");
    EXPECT_EQ(KLocalization::Get("play"), "play");
}

// English is what the other languages fall back to, so when its own table cannot be parsed nothing
// is left to try and InitLanguage lets the error out.
TEST_F(KLocalizationTest, BrokenEnglishTableIsFatal) {
    Table("EN", "<resources><string name='play'>");
    EXPECT_THROW(KLocalization::InitLanguage(std::string("EN")), std::runtime_error);
}

// Nothing is loaded before the first Get, so that call itself has to find the language from the
// environment and load its table. LC_ALL is set because it overrides the other locale variables,
// and "de_AT" shows that the region does not matter for German.
TEST_F(KLocalizationTest, FirstReadLoadsTheSystemLanguage) {
    Table("DE", R"(<resources><string name="play">Spielen</string></resources>)");
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // saved serves just as a sign that the variable existed, so an unset variable is unset again
    // and not left as an empty one. The checks in between are EXPECT, which do not leave the
    // function, so the restoring code is reached when they fail.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "de_AT.UTF-8", 1);
    EXPECT_EQ(KLocalization::Get("play"), "Spielen");
    EXPECT_EQ(KLocalization::activeLanguage(), "DE");
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Region, character set and modifier are dropped, and "-" works like "_". Chinese is the exception
// where the region decides: CN gives "CS", while TW, HK and a bare "zh" give "CH". A language
// without a table, such as "nl", and names that hold no language, such as "C" or an empty text,
// end at English.
TEST(SystemLanguageTest, LocaleNamesMapToTableCodes) {
    struct Case {
        const char* locale;
        const char* code;
    } cases[] = {
        {"de_DE.UTF-8", "DE"}, {"fr_CA", "FR"},
        {"pt-BR", "PT"},       {"ru_RU.KOI8-R", "RU"},
        {"es_MX", "ES"},       {"it_IT@euro", "IT"},
        {"tr_TR", "TR"},       {"ja_JP.UTF-8", "JA"},
        {"ko_KR", "KO"},       {"zh_TW.UTF-8", "CH"},
        {"zh_HK", "CH"},       {"zh", "CH"},
        {"zh_CN.UTF-8", "CS"}, {"en_GB", "EN"},
        {"nl_NL", "EN"},       {"C", "EN"},
        {"POSIX", "EN"},       {"", "EN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(KLocalization::LanguageCode(SystemLanguageFromLocale(c.locale)), c.code);
    }
}

// The tables that ship with the game.
class ShippedTablesTest : public ::testing::Test {
protected:
    // Leaves no shipped table cached for whichever test runs next in this process.
    ~ShippedTablesTest() override { KLocalization::ResetForTests(); }
};

// Get answers a missing key with the key, so a text that differs from its key proves that the
// entry exists and is not empty. The table is read from the assets folder in force, as this
// fixture sets none.
TEST_F(ShippedTablesTest, EnglishHasTheKeysTheGameUses) {
    KLocalization::ResetForTests();
    KLocalization::InitLanguage(std::string("EN"));
    for (const char* key : {"days",
                            "hours",
                            "minutes",
                            "seconds",
                            "failed",
                            "connection_problem",
                            "internet_issue",
                            "no_internet_connection",
                            "good_luck",
                            "great",
                            "amazing",
                            "incredible",
                            "nice",
                            "awesome",
                            "fantastic",
                            "gap_bonus",
                            "reverse_activated",
                            "slow_activated",
                            "stop_activated",
                            "clear_all",
                            "surpass_the_time",
                            "tutorial_dragonfly",
                            "beat_the_boss",
                            "superstorm",
                            "thunderbolt",
                            "shockwave",
                            "gold",
                            "potions",
                            "infinity_lives",
                            "notification_1",
                            "notification_14",
                            "pop_winterlivesrefilled_info",
                            "pop_winterwonderlandchest_info"}) {
        SCOPED_TRACE(key);
        EXPECT_NE(KLocalization::Get(key), key);
    }
    // A backslash left over here would mean that an escape in the shipped text was not resolved.
    EXPECT_EQ(KLocalization::Get("no_internet_connection").find('\\'), std::string::npos);
}

// A broken German table would not throw but fall back to English, so the active code is checked
// before the texts. "COMBO" is looked up in the capitals in which it is stored.
TEST_F(ShippedTablesTest, GermanLoads) {
    KLocalization::ResetForTests();
    KLocalization::InitLanguage(std::string("DE"));
    EXPECT_EQ(KLocalization::activeLanguage(), "DE");
    EXPECT_EQ(KLocalization::Get("failed"), "Fehlgeschlagen");
    EXPECT_EQ(KLocalization::Get("COMBO"), "KOMBO");
}

// Lookups over an installed table.
class KLocalizationGetTest : public ::testing::Test {
protected:
    // These are ordinary literals, so "\\n" stores a backslash and an n, and "\\\\n" stores two
    // backslashes and an n. "play" has a text equal to its key; the row that asks for a capital is
    // the one that tells a working lookup path from a plain echo.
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
    // The test mode flag is static and would mask the texts of later tests if it stayed on. The
    // table is emptied while "EN" remains the active code.
    void TearDown() override {
        KLocalization::testReplaceString = false;
        KLocalization::SetTexts("EN", {});
    }
};

// The Russian and French rows start with two-byte letters, so the capital has to be found by
// character. An empty key has no text and shows itself, which is again an empty string.
TEST_F(KLocalizationGetTest, Get) {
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

// "héllo" has six bytes and five characters; the mask has one star for each character.
TEST_F(KLocalizationGetTest, TestModeMasksFoundTextsByCharacters) {
    KLocalization::testReplaceString = true;
    EXPECT_EQ(KLocalization::Get("five"), "*****");
    EXPECT_EQ(KLocalization::Get("missing_key"), "missing_key");
}

}  // namespace
