/*
 * Checks how assets are looked up for a skin edition, from the declared names and fallbacks up to
 * loads from a fixture folder. The first two tests need no files: they compare the declared values
 * and walk GetNextSkin until it returns nothing. The SkinnedLoadTest cases run on the fixture
 * tree, where Load and LoadAll take their starting edition from the static KGameSettings::Skin, so
 * it is set before the calls. TryLoadAsset and TryLoadAssets get the edition as an argument and
 * look in that one alone.
 */
#include <gtest/gtest.h>

#include "foundation/KGameSettings.h"
#include "foundation/SkinnedResourceLoader.h"
#include "support/ScopedAssetsFolder.h"

namespace {

using Skin = KSpecialSkinEdition::SkinType;

TEST(KSpecialSkinEdition, NamesAndDeclaredFallBacks) {
    EXPECT_EQ(KSpecialSkinEdition::Name(Skin::CHINEASE_NEW_YEAR), "CHINEASE_NEW_YEAR");
    EXPECT_EQ(KSpecialSkinEdition::Name(Skin::ST_PATRICS), "ST_PATRICS");
    EXPECT_EQ(KSpecialSkinEdition::Name(Skin::Jewel), "Jewel");
    // Numbers that name no edition, here 17 and -1 forced in by a cast, give an empty name.
    EXPECT_EQ(KSpecialSkinEdition::Name(static_cast<Skin>(17)), "");
    EXPECT_EQ(KSpecialSkinEdition::Name(static_cast<Skin>(-1)), "");
    EXPECT_EQ(KSpecialSkinEdition::DefaultsToSpecialSkin(Skin::CHRISTMAS), Skin::WINTER);
    EXPECT_EQ(KSpecialSkinEdition::DefaultsToSpecialSkin(Skin::BLACK_FRIDAY), Skin::THANKSGIVING);
    EXPECT_EQ(KSpecialSkinEdition::DefaultsToSpecialSkin(Skin::WINTER), std::nullopt);
}

// The chain of editions tried from each edition, with and without the normal one.
TEST(SkinnedResourceLoader, FallBackChains) {
    // Asks for the successor of the last edition tried until there is none, so it ends only while
    // the fallbacks form no cycle. From CHRISTMAS with loadDefault it collects WINTER, then
    // NORMAL, then gets nullopt.
    auto chain = [](Skin from, bool loadDefault) {
        std::vector<Skin> tried = {from};
        while (auto next = SkinnedResourceLoader::GetNextSkin(tried.back(), loadDefault))
            tried.push_back(*next);
        return tried;
    };
    EXPECT_EQ(chain(Skin::CHRISTMAS, true), (std::vector<Skin>{Skin::CHRISTMAS, Skin::WINTER, Skin::NORMAL}));
    EXPECT_EQ(chain(Skin::CHRISTMAS, false), (std::vector<Skin>{Skin::CHRISTMAS, Skin::WINTER}));
    EXPECT_EQ(chain(Skin::BLACK_FRIDAY, true),
              (std::vector<Skin>{Skin::BLACK_FRIDAY, Skin::THANKSGIVING, Skin::NORMAL}));
    EXPECT_EQ(chain(Skin::HALLOWEEN, true), (std::vector<Skin>{Skin::HALLOWEEN, Skin::NORMAL}));
    EXPECT_EQ(chain(Skin::HALLOWEEN, false), std::vector<Skin>{Skin::HALLOWEEN});
    // NORMAL has no successor even when the default is asked for; if it named itself, the loop
    // above would not end.
    EXPECT_EQ(chain(Skin::NORMAL, true), std::vector<Skin>{Skin::NORMAL});
    EXPECT_EQ(chain(Skin::NORMAL, false), std::vector<Skin>{Skin::NORMAL});
    EXPECT_EQ(SkinnedResourceLoader::ResourcePath(Skin::CHRISTMAS, "Map/bkg"), "Skins/CHRISTMAS/Map/bkg");
}

// The fixture tree: NORMAL has Map/bkg, Map/plain and Buttons/{play,stop}; WINTER has Map/bkg
// and Buttons/play; CHRISTMAS has Map/tree; THANKSGIVING has Map/bkg; HALLOWEEN has Map/pumpkin.
class SkinnedLoadTest : public ::testing::Test {
protected:
    // The chosen skin is static state, so without the reset the last edition set here would still
    // be in force for later tests.
    ~SkinnedLoadTest() override { KGameSettings::ResetForTests(); }
    testsupport::ScopedAssetsFolder assets{testsupport::FixturePath("skins")};
};

TEST_F(SkinnedLoadTest, LoadFollowsTheChain) {
    struct Case {
        Skin skin;
        const char* asset;
        bool loadDefault;
        // nullopt means that no edition along the chain has the asset.
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {Skin::BLACK_FRIDAY, "Map/bkg", false, "thanksgiving background"},  // second try
        {Skin::CHRISTMAS, "Map/bkg", false, "winter background"},
        {Skin::CHRISTMAS, "Map/tree", false, "christmas tree"},
        {Skin::CHRISTMAS, "Map/plain", true, "normal only"},
        {Skin::CHRISTMAS, "Map/plain", false, std::nullopt},
        {Skin::HALLOWEEN, "Map/plain", false, std::nullopt},  // only in NORMAL, not asked for
        {Skin::HALLOWEEN, "Map/plain", true, "normal only"},
        {Skin::HALLOWEEN, "Map/pumpkin", false, "halloween pumpkin"},
        {Skin::NORMAL, "Map/missing", true, std::nullopt},
        {Skin::NORMAL, "Map/pumpkin", false, std::nullopt},    // other editions are never tried
        {Skin::SUMMER, "Map/bkg", true, "normal background"},  // an edition with no folder at all
    };
    for (const auto& c : cases) {
        KGameSettings::Skin = c.skin;
        EXPECT_EQ(SkinnedResourceLoader::Load<std::string>(c.asset, c.loadDefault), c.found)
            << KSpecialSkinEdition::Name(c.skin) << " " << c.asset << " " << c.loadDefault;
    }
}

TEST_F(SkinnedLoadTest, LoadAllTakesTheFirstEditionWithAny) {
    KGameSettings::Skin = Skin::CHRISTMAS;
    // CHRISTMAS has no Buttons, so WINTER answers with its single entry. Editions are not merged:
    // NORMAL's "stop" stays out although loadDefault is true.
    EXPECT_EQ(SkinnedResourceLoader::LoadAll<std::string>("Buttons", true),
              std::vector<std::string>{"winter play"});
    KGameSettings::Skin = Skin::HALLOWEEN;
    EXPECT_EQ(SkinnedResourceLoader::LoadAll<std::string>("Buttons", true),
              (std::vector<std::string>{"normal play", "normal stop"}));
    EXPECT_TRUE(SkinnedResourceLoader::LoadAll<std::string>("Buttons", false).empty());
    EXPECT_TRUE(SkinnedResourceLoader::LoadAll<std::string>("Nothing", true).empty());
}

TEST_F(SkinnedLoadTest, TryLoadOneEdition) {
    std::string text = "kept";
    // A failed try must leave the output as it was, which the starting value "kept" makes visible.
    EXPECT_FALSE(SkinnedResourceLoader::TryLoadAsset(Skin::HALLOWEEN, "Map/bkg", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(SkinnedResourceLoader::TryLoadAsset(Skin::WINTER, "Map/bkg", text));
    EXPECT_EQ(text, "winter background");
    std::vector<std::string> all;
    EXPECT_FALSE(SkinnedResourceLoader::TryLoadAssets(Skin::THANKSGIVING, "Buttons", all));
    EXPECT_TRUE(SkinnedResourceLoader::TryLoadAssets(Skin::NORMAL, "Buttons", all));
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
