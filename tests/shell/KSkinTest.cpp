/*
 * Loads skins through KPlayer::GetSkin and checks what their look-ups return, from the shipped
 * files as well as from a test fixture's. The edition in the game settings and the requested event
 * together decide which file is read, with fallbacks from one edition to another. One test builds
 * a skin directly from lists to count how often its look-up tables are made. The player's cached
 * skin and the texts are shared state, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "foundation/KLocalization.h"
#include "foundation/SkinnedResourceLoader.h"
#include "player/KPlayer.h"
#include "shell/ui/KSkin.h"
#include "support/EngineFixture.h"
#include "support/SkinFixture.h"

namespace {

using SkinType = KSpecialSkinEdition::SkinType;

// Without this clean-up a skin cached by one test could answer GetSkin in the next, and its texts
// would still be in force.
class KSkinTest : public testsupport::EngineTest {
protected:
    ~KSkinTest() override {
        KPlayer::ClearCachedSkin();
        KLocalization::ResetForTests();
    }
    // A null sprite becomes "none", so a failed look-up shows as a readable mismatch instead of a
    // null dereference.
    static std::string SpriteName(const engine::SpritePtr& sprite) { return sprite ? sprite->name() : "none"; }
};

// The look-ups of a shipped skin, found and not found, keys compared exactly.
TEST_F(KSkinTest, TheShippedDefaultSkinAnswersEveryLookUp) {
    KLocalization::SetTexts("EN", {{"skin_default_title", "Play"}});
    // The edition is a static setting that the fixture's destructor doesn't restore, so it is put
    // back right after the load and before the first assertion that could leave the test. The
    // cache is cleared once the edition is set, so the skin is looked up for NORMAL.
    auto previous = KGameSettings::Skin;
    KGameSettings::Skin = SkinType::NORMAL;
    KPlayer::ClearCachedSkin();
    auto skin = KPlayer::GetSkin(KSkinEvent::DEFAULT);
    KGameSettings::Skin = previous;
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->path(), "Skins/NORMAL/Scriptables/DEFAULT");

    struct Case {
        const char* key;
        bool found;
    };
    // One exact key, then the same key in lower case, with a trailing space, and an empty one.
    // Look-ups neither fold case nor trim, and a miss gives null.
    for (Case c : {Case{"MapIcon", true}, Case{"mapicon", false}, Case{"MapIcon ", false}, Case{"", false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(skin->GetImage(c.key) != nullptr, c.found);
        EXPECT_EQ(skin->GetSprites(c.key) != nullptr, c.found);
        EXPECT_EQ(skin->GetTexture2D(c.key) != nullptr, c.found);
    }
    EXPECT_EQ(SpriteName(skin->GetImage("ButtonPressed")), "Resources/Skins/NORMAL/Sprites/ButtonPressed");
    EXPECT_EQ(skin->GetText("MapIconTitle"), "Play") << "the stored key goes through localisation";
    EXPECT_EQ(skin->GetText("mapicontitle"), "");
    ASSERT_TRUE(skin->GetColor("Title").has_value());
    EXPECT_FLOAT_EQ(skin->GetColor("Title")->g, 0.8f);
    EXPECT_FALSE(skin->GetColor("title").has_value());
    // Scales and colours are optional values, so a missing key can be told apart from a stored
    // number; a missing text is just an empty string.
    EXPECT_EQ(skin->GetScale("Icon"), 1);
    EXPECT_FALSE(skin->GetScale("Missing").has_value());
    EXPECT_EQ(skin->GetSpriteSheets("Buttons").size(), 3u);
    EXPECT_TRUE(skin->GetSpriteSheets("buttons").empty());
    EXPECT_EQ(skin->GetTemplate("Badge"), "");
    EXPECT_EQ(skin->GetSpriteAsset("Emoji"), "");
    EXPECT_EQ(skin->PopupBackground(), "");
}

TEST_F(KSkinTest, TheLaterOfTwoEntriesWinsAndTextsAreLocalised) {
    testsupport::SkinFixtureScope fixture;
    auto skin = KPlayer::GetSkin(KSkinEvent::Shop);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(SpriteName(skin->GetImage("Icon")), "Resources/Skins/NORMAL/Sprites/green");
    EXPECT_EQ(skin->GetText("Title"), "Shop Title");
    EXPECT_EQ(skin->GetText("Untranslated"), "skin_test_untranslated") << "localisation gives the key itself";
    EXPECT_EQ(skin->GetText("Missing"), "");
    EXPECT_EQ(skin->GetTemplate("Badge"), "SkinTestBadge");
    EXPECT_EQ(skin->GetSpriteAsset("Emoji"), "EmojiAtlas");
    EXPECT_EQ(skin->GetScale("Keep"), -1);
    EXPECT_EQ(skin->PopupBackground(), "SkinTestBackground");
    EXPECT_EQ(skin->Material(), "SkinTestMaterial");
    ASSERT_EQ(skin->GetSpriteSheets("Traffic").size(), 2u);
    EXPECT_EQ(SpriteName(skin->GetSpriteSheets("Traffic")[1]), "Resources/Skins/NORMAL/Sprites/green");
}

TEST_F(KSkinTest, AnEmptyListIsRebuiltEmptyAtEveryCallAndAFilledOneOnce) {
    KSkin::Lists lists;
    // Only the colour list is filled; the image list stays empty, and the counts below rest on
    // that difference.
    lists.Colors.push_back({"Title", engine::Color::Red()});
    KSkin skin("built", lists);
    KSkin copy = skin;  // copies share the tables
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(skin.GetImage("Icon"));
    // An empty table looks the same as one not yet built, so each of the three image look-ups
    // builds it again: 3 builds.
    EXPECT_EQ(skin.tablesBuilt(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(copy.GetColor("Title").has_value());
    // Three colour look-ups through the copy add a single build, 3 + 1 = 4, and the original sees
    // it because the tables are shared.
    EXPECT_EQ(skin.tablesBuilt(), 4);
    EXPECT_FALSE(skin.GetColor("Other").has_value());
    // A missing key in a filled table doesn't cause a rebuild, so the count stays at 4.
    EXPECT_EQ(skin.tablesBuilt(), 4);
}

TEST_F(KSkinTest, ASkinFileThatDoesNotReadIsNoSkinWithOneLogLine) {
    testsupport::SkinFixtureScope fixture;
    for (KSkinEvent broken : {KSkinEvent::Alchemist, KSkinEvent::ChakraChamp}) {
        SCOPED_TRACE(KSkinEventName(broken));
        // The log is emptied for each event, so the count below belongs to this one load.
        log.Clear();
        EXPECT_FALSE(KPlayer::GetSkin(broken).has_value());
        int errors = 0;
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error) ++errors;
        EXPECT_EQ(errors, 1);
    }
}

// From GetSkin to the asset read, along each edition's chain.
TEST_F(KSkinTest, GetSkinFollowsTheEditionChains) {
    testsupport::SkinFixtureScope fixture;
    struct Case {
        SkinType edition;
        KSkinEvent event;
        const char* path;  // empty: no skin
    };
    // CHRISTMAS takes Map from WINTER but Arena from NORMAL, and BLACK_FRIDAY takes Calendar from
    // THANKSGIVING. WINTER goes straight to NORMAL for Calendar, so the chains are separate and
    // don't pass through every edition.
    const Case cases[] = {
        {SkinType::CHRISTMAS, KSkinEvent::Map, "Skins/WINTER/Scriptables/Map"},
        {SkinType::CHRISTMAS, KSkinEvent::Arena, "Skins/NORMAL/Scriptables/Arena"},
        {SkinType::BLACK_FRIDAY, KSkinEvent::Calendar, "Skins/THANKSGIVING/Scriptables/Calendar"},
        {SkinType::BLACK_FRIDAY, KSkinEvent::Arena, "Skins/NORMAL/Scriptables/Arena"},
        {SkinType::WINTER, KSkinEvent::Map, "Skins/WINTER/Scriptables/Map"},
        {SkinType::WINTER, KSkinEvent::Calendar, "Skins/NORMAL/Scriptables/Calendar"},
        {SkinType::HALLOWEEN, KSkinEvent::Map, "Skins/NORMAL/Scriptables/Map"},
        {SkinType::NORMAL, KSkinEvent::WelcomePack, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KSpecialSkinEdition::Name(c.edition)) + " " + std::string(KSkinEventName(c.event)));
        fixture.UseEdition(c.edition);
        auto skin = KPlayer::GetSkin(c.event);
        // A first character of zero means an empty path, the row's sign that no skin is expected.
        if (*c.path == 0) {
            EXPECT_FALSE(skin.has_value());
            continue;
        }
        ASSERT_TRUE(skin.has_value());
        EXPECT_EQ(skin->path(), c.path);
        // Finding an image proves that the file's contents were read, not merely that its path was
        // chosen. The Arena rows ask for a different key from the others.
        EXPECT_NE(skin->GetImage(c.event == KSkinEvent::Arena ? "ButtonNormal" : "Icon"), nullptr);
    }
}

}  // namespace
