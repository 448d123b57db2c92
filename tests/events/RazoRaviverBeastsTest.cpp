// The hatching event's beasts: names, stored records, evolution, the level rule, the nest and the
// save of the beast record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "events/RazoRaviverSupport.h"
#include "gameplay/KMetaData.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"

namespace {

using namespace razoraviver_test;

// Puts eggs, scores and stored text in place by hand, calls one step of the hatching code and
// compares the outcome in memory, in the player prefs, in the recorded calls or in the log. The
// tests share static state: RazoRaviver::beastData holds the hatchery with its egg and the
// beastiary with the collected beasts, while KPlayerPrefs keeps the stored text of both and of the
// nest. Progress flows through the stage thresholds into the collection. Loops over cases put
// beastData or the scores back before a row starts, or one row's result would decide the next.
class RazoRaviverBeastsTest : public RazoRaviverTest {};

TEST_F(RazoRaviverBeastsTest, NamesAndTheStoredBeastRecord) {
    // The name is put together from type, species and stage, and Beast() without a stage gives an
    // egg. The spelling Watter is part of the result, so correcting it would change the asset
    // name.
    EXPECT_EQ(Beast(BeastType::Fire, BeastSubType::Chameleon).FullAssetName(), "FireChameleonEgg");
    EXPECT_EQ(Beast(BeastType::Watter, BeastSubType::Otter, {}, EvolutionStage::Adult).FullAssetName(),
              "WatterOtterAdult");
    EXPECT_EQ(BeastNames::Of(BeastSubType::Flamingos), "Flamingos");
    // Records store the species as its number, so a species inserted in the middle of the enum
    // would turn stored beasts into others. Cow at 29 pins the numbering; 30 has no name and
    // yields an empty string instead of failing.
    EXPECT_EQ(static_cast<int32_t>(BeastSubType::Cow), 29);
    EXPECT_EQ(BeastNames::Of(static_cast<BeastSubType>(30)), "") << "a number without a name";

    BeastData data;
    data.beastiary.collection = {Beast(BeastType::Earth, BeastSubType::Giraffe, {3, 8, 15}, EvolutionStage::Adult)};
    const nlohmann::json written = nlohmann::json::parse(engine::JsonRecord::ToText(data));
    const auto& beast = written["beastiary"]["collection"][0];
    EXPECT_EQ(beast["FullAssetName"], "EarthGiraffeAdult");
    EXPECT_EQ(beast["beastType"], 2);
    EXPECT_EQ(beast["beastSubType"], 8);
    EXPECT_EQ(beast["evolutionStage"], 3);
    EXPECT_EQ(written["hatchery"]["justEvolved"], false);

    // The written name is ignored on reading; the fields decide.
    auto read = engine::JsonRecord::Parse<RazoRaviverBeast>(
        R"({"beastType":3,"beastSubType":15,"evolutionStage":1,"FullAssetName":"FireChameleonEgg"})");
    ASSERT_TRUE(read);
    // Type 3, species 15 and stage 1 give Watter, Otter and Baby. The thresholds are absent from
    // the text and come back as an empty list, not as a parse failure.
    EXPECT_EQ(read->FullAssetName(), "WatterOtterBaby");
    EXPECT_TRUE(read->levelsForEvolution.empty());
}

TEST_F(RazoRaviverBeastsTest, EvolutionFollowsTheThresholds) {
    RazoRaviver& event = HoldEvent();
    struct Step {
        const char* name;
        int32_t from, add;
        EvolutionStage stage;
        bool justEvolved, inCollection;
    };
    const std::vector<Step> steps = {
        {"two points stay an egg", 0, 2, EvolutionStage::Egg, false, false},
        {"three make a baby", 2, 1, EvolutionStage::Baby, true, false},
        {"a jump from 7 to 15 makes an adult", 7, 8, EvolutionStage::Adult, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Reaching Adult fills the collection and sets isCompleted, so both are put back before a
        // row. The calls are cleared after RaiseEgg so that the count below covers just the
        // progress step.
        RazoRaviver::beastData = BeastData{};
        event.isCompleted = false;
        RaiseEgg(event, s.from);
        calls.clear();
        // 0 + 2 = 2 stays below the first threshold, 2 + 1 = 3 meets it exactly, and 7 + 8 = 15
        // passes Teen's 8 and reaches Adult in one call.
        RazoRaviver::beastData->hatchery.AddLevelProgressFromAd(s.add);
        const BeastData& data = *RazoRaviver::beastData;
        // justEvolved marks a new stage of an egg that is still in the hatchery. A new adult has
        // moved to the collection, so the flag is false there and isCompleted reports the growth
        // instead.
        EXPECT_EQ(data.hatchery.justEvolved, s.justEvolved);
        EXPECT_EQ(data.beastiary.collection.size(), s.inCollection ? 1u : 0u);
        EXPECT_EQ(event.isCompleted, s.inCollection);
        if (s.inCollection) {
            EXPECT_EQ(data.beastiary.collection[0].evolutionStage, EvolutionStage::Adult);
            EXPECT_FALSE(data.hatchery.HasEgg()) << "the hatchery is emptied";
            EXPECT_EQ(data.hatchery.levelsPassed, 0);
        } else {
            EXPECT_EQ(data.hatchery.GetCurrentEvoStage(), s.stage);
        }
        // One call reports one evolution, at the stage finally reached, so the jump over Teen's
        // threshold gives one event and not two.
        EXPECT_EQ(CallsOf("EvRazoRaviverBeastEvolved").size(), s.stage == EvolutionStage::Egg ? 0u : 1u);
        EXPECT_NE(KPlayerPrefs::GetRazoRaviverBeastData().find("\"levelsPassed\""), std::string::npos) << "saved";
    }

    // Analytics name the beast and the stage.
    RazoRaviver::beastData = BeastData{};
    RazoRaviver::beastData->hatchery.eggs = {Beast(BeastType::Watter, BeastSubType::Otter)};
    calls.clear();
    // Going from 0 to 8 points skips Baby, and the event names the stage reached.
    RazoRaviver::beastData->hatchery.AddLevelProgressFromAd(8);
    const auto evolved = CallsOf("EvRazoRaviverBeastEvolved");
    ASSERT_EQ(evolved.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*evolved[0].dictionary.Find("beastName")), "Watter/Otter");
    EXPECT_EQ(std::get<std::string>(*evolved[0].dictionary.Find("beastLevel")), "Teen");
}

TEST_F(RazoRaviverBeastsTest, WhichLevelsFeedTheEgg) {
    // The rows for levels 100 and 101 make sense only when more than 100 levels exist, so the test
    // stops here otherwise.
    ASSERT_GT(KMetaData::GetNumberOfAllLevels(), 100) << "the fixture's chapter data";
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    struct Case {
        int32_t scored, level;
        std::vector<int32_t> counted;
        bool counts;
    };
    // While levels are left, a level counts when it lies above the scored ones: with 40 scored, 41
    // counts and 40 does not. Once all are scored nothing lies above, so levels past 100 count
    // instead, and 101 stops counting as soon as passedLevelNumbers holds it.
    const std::vector<Case> cases = {
        {40, 41, {}, true},    {40, 40, {}, false},  {40, 12, {}, false},
        {all, 100, {}, false}, {all, 101, {}, true}, {all, 101, {101}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scored << " scored, level " << c.level);
        KPlayer::GetLevelScores().clear();
        CompleteLevels(c.scored);
        // This hatchery has no egg, yet 41 counts: the level rule does not look for one.
        // AddLevelProgress refuses a missing egg itself.
        Hatchery hatchery;
        hatchery.passedLevelNumbers = c.counted;
        EXPECT_EQ(hatchery.IsLevelPartOfTheEvent(c.level), c.counts);
    }

    // A won level adds once per level, and only with an egg.
    KPlayer::GetLevelScores().clear();
    CompleteLevels(all);
    HoldEvent();
    Hatchery& hatchery = RazoRaviver::beastData->hatchery;
    // The refused call must not record level 101 either, or the same call with an egg would return
    // 0 instead of 1.
    EXPECT_EQ(hatchery.AddLevelProgress(1, 101), 0) << "no egg";
    hatchery.eggs = {Beast(BeastType::Fire, BeastSubType::Fox)};
    EXPECT_EQ(hatchery.AddLevelProgress(1, 101), 1);
    EXPECT_EQ(hatchery.AddLevelProgress(1, 101), 0) << "already counted";
    EXPECT_EQ(hatchery.passedLevelNumbers, std::vector<int32_t>{101});
}

TEST_F(RazoRaviverBeastsTest, TheNestPrefersUncollectedSpeciesAndTheSeasonsEggs) {
    using T = BeastType;
    using S = BeastSubType;
    const std::vector<RazoRaviverBeast> five = {Beast(T::Fire, S::Pig), Beast(T::Wind, S::Hummingbird),
                                                Beast(T::Earth, S::Cow), Beast(T::Watter, S::Cat),
                                                Beast(T::Fire, S::Dragon)};
    auto subtypes = [](const std::vector<RazoRaviverBeast>& eggs) {
        std::vector<int32_t> out;
        for (const auto& egg : eggs) out.push_back(static_cast<int32_t>(egg.beastSubType));
        return out;
    };
    struct Case {
        const char* name;
        std::vector<RazoRaviverBeast> catalogue;
        std::vector<S> collected;
        KSpecialSkinEdition::SkinType skin;
        std::vector<int32_t> offered;
    };
    const auto normal = KSpecialSkinEdition::SkinType::NORMAL;
    // Expected numbers run from high to low, uncollected species first, three at most. With 29 and
    // 27 collected, 28, 26 and 25 fill the places. With Fox (12) collected, Pegasus (24) leads and
    // Fox still fills a place, because the seasonal egg is left out under the normal skin. Under
    // Halloween the Fox drops out too, so fewer than three eggs can be offered.
    const std::vector<Case> cases = {
        {"29 and 27 collected", five, {S::Cow, S::Hummingbird}, normal, {28, 26, 25}},
        {"nothing collected", five, {}, normal, {29, 28, 27}},
        {"two allowed", {Beast(T::Fire, S::Fox), Beast(T::Seasonal, S::Cat), Beast(T::Wind, S::Pegasus)},
         {S::Fox}, normal, {24, 12}},
        {"halloween eggs only under halloween",
         {Beast(T::Fire, S::Fox), Beast(T::Halloween, S::SnakeCake), Beast(T::Halloween, S::SugarMaskBat)}, {},
         KSpecialSkinEdition::SkinType::HALLOWEEN, {5, 3}},
        {"an egg of another stage is no definition",
         {Beast(T::Fire, S::Fox), Beast(T::Fire, S::Dragon, {}, EvolutionStage::Baby)}, {}, normal, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCatalogue(c.catalogue);
        // The skin is global. The last row sets it to normal again; a row added after it with
        // another skin would leave that skin set when the loop ends.
        KGameSettings::Skin = c.skin;
        RazoRaviver::beastData = BeastData{};
        for (S collected : c.collected)
            RazoRaviver::beastData->beastiary.collection.push_back(Beast(T::Fire, collected));
        EXPECT_EQ(subtypes(RazoRaviver().GetBeastsForNest()), c.offered);
    }
}

TEST_F(RazoRaviverBeastsTest, TheStoredNestIsKeptUntilAnEggIsChosenOrItsEggsLeaveTheCatalogue) {
    using T = BeastType;
    using S = BeastSubType;
    WriteCatalogue({Beast(T::Fire, S::Fox), Beast(T::Wind, S::Pegasus), Beast(T::Earth, S::Bear),
                    Beast(T::Watter, S::Seal)});
    const RazoRaviver event;
    // GetEggs is const on the event but writes to the player prefs: the first call draws the nest
    // and stores its text, and later calls answer from that text.
    const auto first = event.GetEggs();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].beastSubType, S::Pegasus);
    EXPECT_EQ(KPlayerPrefs::GetRandomizedEggs(), engine::JsonRecord::ToText(first));

    // A collected species does not change a nest already on offer.
    RazoRaviver::beastData->beastiary.collection.push_back(Beast(T::Wind, S::Pegasus));
    EXPECT_EQ(engine::JsonRecord::ToText(event.GetEggs()), engine::JsonRecord::ToText(first));

    RazoRaviver::ClearStoredNest();
    // Clearing stores the text null, not an empty string, and GetEggs takes it as no nest. Pegasus
    // is collected by now and three uncollected species remain, so Fox leads the new draw.
    EXPECT_EQ(KPlayerPrefs::GetRandomizedEggs(), "null");
    EXPECT_EQ(event.GetEggs()[0].beastSubType, S::Fox) << "drawn afresh";

    // A nest from an older catalogue is drawn again.
    KPlayerPrefs::SetRandomizedEggs(engine::JsonRecord::ToText(
        std::vector<RazoRaviverBeast>{Beast(T::Fire, S::Fox), Beast(T::Easter, S::Lama), Beast(T::Earth, S::Bear)}));
    // One missing egg is enough: Fox and Bear are still in the catalogue, Lama is not, and the
    // whole nest is replaced with one log line.
    const auto redrawn = event.GetEggs();
    for (const auto& egg : redrawn) EXPECT_NE(egg.beastSubType, S::Lama);
    EXPECT_EQ(log.CountContaining("no longer has"), 1);
}

TEST_F(RazoRaviverBeastsTest, TheBeastRecordOnTheDevice) {
    KPlayerPrefs::SetRazoRaviverBeastData("{not json");
    // Unreadable text gives an empty record and one logged error rather than an exception.
    const BeastData broken = RazoRaviver::GetBeastDataLocal();
    EXPECT_TRUE(broken.beastiary.collection.empty());
    EXPECT_EQ(log.CountContaining("does not read", engine::LogLevel::Error), 1);

    RazoRaviver::beastData = BeastData{};
    RazoRaviver::beastData->beastiary.collection = {Beast(BeastType::Fire, BeastSubType::Fox)};
    RazoRaviver::SaveBeastData();
    const BeastData back = RazoRaviver::GetBeastDataLocal();
    ASSERT_EQ(back.beastiary.collection.size(), 1u);
    // The save sets the time itself. The manual clock stands still between saving and reading, so
    // exact equality holds.
    EXPECT_EQ(back.timeSaved, clock().UtcNow()) << "stamped";

    // The device's copy is in play at once, before any answer from the backend.
    RazoRaviver::ResetForTests();
    // The reset above drops the record in memory, so the beast found below has to come from the
    // stored text.
    RazoRaviver::LoadBeastData(false);
    ASSERT_TRUE(RazoRaviver::GetBeastData());
    EXPECT_EQ(RazoRaviver::GetBeastData()->beastiary.collection.size(), 1u);
    EXPECT_TRUE(RazoRaviver::HasBeasts());
}

TEST_F(RazoRaviverBeastsTest, TheGrowAdvertisementIsMarkedPerStage) {
    Hatchery& hatchery = RazoRaviver::beastData->hatchery;
    EXPECT_FALSE(hatchery.CanWatchAdOnCurrentEvoStage()) << "no egg";
    // Marks belong to the egg in the hatchery, so without one this call has to leave the stored
    // text untouched.
    hatchery.AddWatchedForStage(EvolutionStage::Egg);
    EXPECT_EQ(KPlayerPrefs::GetEvolutionStageAdWatched(), "") << "nothing marked without an egg";
    hatchery.eggs = {Beast(BeastType::Fire, BeastSubType::Fox)};
    KPlayerPrefs::SetEvolutionStageAdWatched("[broken");
    // Unreadable marks count as none, so the advertisement is offered. The next mark replaces the
    // broken text with a fresh object keyed by the stage's name.
    EXPECT_TRUE(hatchery.CanWatchAdOnCurrentEvoStage());
    hatchery.AddWatchedForStage(EvolutionStage::Egg);
    EXPECT_EQ(KPlayerPrefs::GetEvolutionStageAdWatched(), R"({"Egg":true})");
    EXPECT_FALSE(hatchery.CanWatchAdOnCurrentEvoStage());
}

}  // namespace
