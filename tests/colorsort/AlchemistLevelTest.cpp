// Playing a colour-sort event level: choosing the file, spending the ticket, the game's
// configuration with its boost offers, and the result of a loss or a win.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AlchemistFixture.h"
#include "devtools/menus/LiveOpsDebugMenus.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "foundation/KSingletoneAudioController.h"
#include "platform/RewardedAds.h"
#include "player/KPlayerPrefs.h"
#include "shop/AdsManager.h"
#include "SourceDirs.h"

namespace colorsorttest {
namespace {

using ColorSort::Alchemist;
using ColorSort::AlchemistPlayerLevelData;
using ColorSort::ColorSortGame;

// Plays event levels end to end: a level is started from a chosen amount of progress, then the
// callbacks that the event placed in the game's static configuration are called as the game itself
// would call them. The tests judge the effects from outside, through the analytics records sent,
// the open dialogue's parameters, the ticket and gold counts and the active scene. Recorded audio
// and fake rewarded videos replace the real devices. Those callbacks belong to the level started
// last, so a level has to be started before the configuration is read.
class AlchemistLevelTest : public AlchemistTest {
protected:
    // The recorder is installed in the initialiser list, so it is in place before the body creates
    // the audio controller.
    AlchemistLevelTest() : recorder(engine::Audio::InstallRecorder()) {
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Audio", engine::Paths::AssetsFolder() + "/Audio",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KSingletoneAudioController::Create();
        auto fake = std::make_unique<platform::FakeRewardedAds>();
        // The pointer is taken before the move hands ownership to the platform; after that the
        // fixture only borrows the fake.
        videos = fake.get();
        platform::InstallRewardedAds(std::move(fake));
        ads = AdsManager::Instance();
        ads->adsAvailable = true;
        for (const char* type : {"TicketAd", "VialAd", "UndoAd", "MovesAd"}) ads->RegisterPlacement(type);
    }
    // Runs before the base destructor, while the base's members still exist. The availability flag
    // is put back because the manager is reached through a shared instance.
    ~AlchemistLevelTest() override {
        ads->adsAvailable = false;
        platform::InstallRewardedAds(nullptr);
        engine::Audio::Close();
    }

    // The event with `won` levels won and tickets to spare, a level started and its scene open.
    Alchemist& Playing(size_t won = 0, int32_t forcedLevel = -1) {
        // Starts a level on a newly made event. In LoadLevel the first -1 asks for the next unwon
        // level, and a forced file of -1 asks for a draw from that level's pool. With won = 1 the
        // level index is therefore 1, and the five tickets set here become four. The checks are
        // EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
        // returns a value.
        Alchemist& event = MakeEvent();
        event.PlayerData().Levels.assign(won, AlchemistPlayerLevelData{3, true});
        event.PlayerData().SetTicketNumber(5, "gold");
        EXPECT_TRUE(event.LoadLevel(-1, forcedLevel));
        Frames(2);
        // Looked up after every start, since loading the scene again builds another game and an
        // older pointer must not be reused.
        game = engine::World::Current().FindObjectOfType<ColorSortGame>();
        EXPECT_NE(game, nullptr);
        return event;
    }
    // The move allowance serves as a fingerprint of the level file: the tests expect 15 or 19 for
    // files 2 and 4, and 21 for file 7.
    int32_t MovesOfPlayedFile(const Alchemist& event) const { return event.CurrentConfig.Lvl->moves; }
    std::vector<engine::Json> Played() const {
        std::vector<engine::Json> out;
        for (const auto& record : SentRecords("minigame_level_played")) out.push_back(record.data);
        return out;
    }
    // Funnel steps count levels from one, while the level number in the played record counts from
    // zero: index 0 is "level1" here and 0 there.
    std::vector<std::string> Funnel() const {
        std::vector<std::string> out;
        for (const auto& record : SentRecords("funnel"))
            if (record.data["funnel"] == "alchemist_minigame") out.push_back(record.data["step"]);
        return out;
    }

    engine::AudioRecorder& recorder;
    platform::FakeRewardedAds* videos = nullptr;
    AdsManager* ads = nullptr;
    // Null until Playing has run.
    ColorSortGame* game = nullptr;
};

TEST_F(AlchemistLevelTest, TheNextLevelIsPlayedFromADrawOfItsPoolForOneTicket) {
    // The fixed seed makes the twelve draws repeat from run to run. Even unseeded, twelve even
    // draws from two files would all agree only about once in 2048 runs.
    engine::Random::SetGlobalSeed(5);
    std::set<int32_t> moves;
    for (int attempt = 0; attempt < 12; ++attempt) {
        Alchemist& event = Playing(1);
        EXPECT_EQ(event.CurrentConfig.CurrentLevel, 1);
        EXPECT_EQ(event.GetTicketCount(), 4);
        moves.insert(MovesOfPlayedFile(event));
    }
    EXPECT_EQ(moves, (std::set<int32_t>{15, 19}));  // files 2 and 4 of the second level's pool
    EXPECT_EQ(Funnel().back(), "level2");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ColorSortGame::kSceneName);

    // A forced file number is played as it is.
    Alchemist& forced = Playing(0, 7);
    // File 7 is in none of the three configured pools, so 21 moves can only come from the forced
    // number. The level index still follows the progress, which is empty here.
    EXPECT_EQ(MovesOfPlayedFile(forced), 21);
    EXPECT_EQ(forced.CurrentConfig.CurrentLevel, 0);
}

// The three rows fail at different points: with three levels won the next index is 3, one past the
// last; index 5 is out of range outright; and file 999 passes the index check but has no level
// file.
TEST_F(AlchemistLevelTest, ALevelThatDoesNotExistIsRefusedWithoutSpendingATicket) {
    struct Case {
        const char* what;
        size_t won;
        int32_t level;
        int32_t forcedLevel;
    };
    const Case cases[] = {
        {"every configured level won", 3, -1, -1},
        {"an index past the list", 0, 5, -1},
        {"a file that is not shipped", 0, -1, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alchemist& event = MakeEvent();
        event.PlayerData().Levels.assign(c.won, AlchemistPlayerLevelData{3, true});
        event.PlayerData().SetTicketNumber(2, "gold");
        // The event scene is opened first so that an unwanted switch to the game would show in the
        // active scene name.
        Enter("SceneAlchemist");
        // Cleared after entering, so the single warning counted below comes from this LoadLevel
        // call.
        log.Clear();
        EXPECT_FALSE(event.LoadLevel(c.level, c.forcedLevel));
        // The same wait that lets a successful start open its scene, so a load queued by mistake
        // would have taken effect by now.
        Frames(2);
        EXPECT_EQ(event.GetTicketCount(), 2);
        EXPECT_EQ(log.CountContaining("Colour-sort event", engine::LogLevel::Warning), 1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneAlchemist");
        EXPECT_FALSE(popups->IsAnyPopupOpened());
    }
}

TEST_F(AlchemistLevelTest, TheGameIsConfiguredWithTheEventsSoundsBlockerAndSettings) {
    Alchemist& event = Playing();
    const auto& config = ColorSortGame::config();
    // Drops whatever was played while the level was opening; the list below must hold just the
    // five calls made here.
    recorder.Clear();
    // The callbacks run in the order of the expected list, as the comparison is sensitive to
    // order.
    for (const auto* call : {&config.OnPour, &config.OnRaiseBottle, &config.OnMove, &config.OnMove2, &config.OnBottleCompleted})
        (*call)();
    EXPECT_EQ(recorder.Played(),
              (std::vector<std::string>{"FX/Sounds/pour_bottle", "FX/Sounds/raise_bottle", "FX/Sounds/move_bottle",
                                        "FX/Sounds/move2_bottle", "FX/Sounds/finish_bottle"}));
    for (const auto& played : recorder.calls()) {
        EXPECT_FLOAT_EQ(played.volume, 1);
        EXPECT_FLOAT_EQ(played.pitch, 1);
    }
    // The blocker is asked three times, before, during and after a popup, because it must report
    // the present state and not the one at configuration time.
    EXPECT_FALSE(config.ExternalBlocker());
    config.OnSettings();
    EXPECT_TRUE(popups->IsPopupOpened(PopupType::SettingsPopup));
    EXPECT_TRUE(config.ExternalBlocker());
    DrainPopups();
    EXPECT_FALSE(config.ExternalBlocker());
    EXPECT_EQ(event.CurrentConfig.CurrentLevel, 0);
}

TEST_F(AlchemistLevelTest, TapsOnBottlesWaitWhileAnOfferOrDialogueIsOpen) {
    Playing();
    ColorSort::BottleController* bottle = game->allBottles().front().get();
    ASSERT_NE(bottle, nullptr);
    ColorSortGame::config().OnActivateVial();
    ASSERT_NE(Dialogue(), nullptr);
    // The same bottle is pressed twice, and the only thing changed between the presses is the open
    // offer, so the offer must be what held back the first one.
    game->BottlePressed(*bottle);
    EXPECT_EQ(game->_currentlyPressedBottle.get(), nullptr);
    DrainPopups();
    game->BottlePressed(*bottle);
    EXPECT_EQ(game->_currentlyPressedBottle.get(), bottle);
}

TEST_F(AlchemistLevelTest, EachBoostOfferShowsItsOwnPictureTextsAndPrice) {
    struct Case {
        const char* title;
        const char* description;
        const char* iconText;
        bool adReady;
    };
    const Case cases[] = {
        {"vials", "vial_description", "x1", true},
        {"undo", "undo_description", "x5", false},
        {"moves", "moves_description", "x5", true},
    };
    Playing();
    const auto& config = ColorSortGame::config();
    // Pointers into the static configuration, in the same order as the rows of cases.
    const std::function<void()>* offers[] = {&config.OnActivateVial, &config.OnActivateUndo, &config.OnActivateExtraMoves};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].title);
        // Set before the offer is opened, because the dialogue's handlers are read straight
        // afterwards. The undo row has no video ready and must come without an advertisement
        // handler.
        videos->ready = cases[i].adReady;
        (*offers[i])();
        const auto* offer = Dialogue();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->Title, cases[i].title);
        EXPECT_EQ(offer->Description, cases[i].description);
        EXPECT_EQ(offer->OnIconText, cases[i].iconText);
        // Every price in ThreeLevels is 10, so the offers differ in title, description and icon
        // text but not in price.
        EXPECT_EQ(offer->OnBuyTxt, "10");
        EXPECT_EQ(static_cast<bool>(offer->OnAd), cases[i].adReady);
        // Dialogue returns the first matching element on the stack, so an offer left open could be
        // read in place of the next one.
        DrainPopups();
    }
}

TEST_F(AlchemistLevelTest, ABoughtBoostActsAndIsCountedAsItWasPaid) {
    struct Case {
        const char* what;
        int offer;  // 0 extra bottle, 1 undo, 2 extra moves
        bool withGold;
        const char* placement;  // of the advertisement
        // The gold columns hold the gold spent and the advertisement columns the number of videos
        // watched: a bottle gives 10 in the one or 1 in the other. Undo leaves all four at zero.
        int32_t vialsGold, vialsAds, movesGold, movesAds;
    };
    const Case cases[] = {
        {"bottle for gold", 0, true, "", 10, 0, 0, 0},
        {"bottle for an advertisement", 0, false, "colorSortVialAd", 0, 1, 0, 0},
        {"undo for gold", 1, true, "", 0, 0, 0, 0},
        {"undo for an advertisement", 1, false, "colorSortUndoAd", 0, 0, 0, 0},
        {"moves for gold", 2, true, "", 0, 0, 10, 0},
        {"moves for an advertisement", 2, false, "colorSortMovesAd", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts a new attempt, so its counts begin at zero. The player's gold carries
        // over, though: the three gold rows take it from 50 to 40, 30 and 20, which is why it is
        // read again for every row.
        Alchemist& event = Playing();
        const size_t bottles = game->allBottles().size();
        const int32_t gold = KPlayer::gold;
        const auto& config = ColorSortGame::config();
        const std::function<void()>* offers[] = {&config.OnActivateVial, &config.OnActivateUndo,
                                                 &config.OnActivateExtraMoves};
        (*offers[c.offer])();
        if (c.withGold) {
            Dialogue()->OnBuy();
            // The price is settled with the backend, so this waits in real time for the balance to
            // fall. The extra frame comes before the dialogue and the boost are checked.
            EXPECT_TRUE(RunUntilReal([&] { return KPlayer::gold == gold - 10; }));
            Frames(1);
        } else {
            Dialogue()->OnAd();
            // The advertisement path is checked without waiting, since the fake video has already
            // finished when OnAd returns.
            EXPECT_EQ(videos->lastPlacement, c.placement);
        }
        EXPECT_EQ(Dialogue(), nullptr);
        // Only the extra bottle changes the board's bottle count; undo and extra moves must leave
        // it alone.
        EXPECT_EQ(game->allBottles().size(), bottles + (c.offer == 0 ? 1 : 0));
        const auto& stats = event.currentStats();
        EXPECT_EQ(stats.ExtraVialsGold, c.vialsGold);
        EXPECT_EQ(stats.ExtraVialsAds, c.vialsAds);
        EXPECT_EQ(stats.ExtraMovesGold, c.movesGold);
        EXPECT_EQ(stats.ExtraMovesAds, c.movesAds);
        DrainPopups();
    }
}

TEST_F(AlchemistLevelTest, ALossIsReportedAndOffersARetryForAnotherTicket) {
    Alchemist& event = Playing();
    ColorSortGame::config().OnActivateVial();
    // Paid with a video, so the record below must show one extra vial and no gold spent.
    Dialogue()->OnAd();
    ColorSortGame::config().OnFailLevel();
    const auto played = Played();
    // Fatal on a mismatch, because the lines below index the first record.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["minigame_name"], "alchemist");
    EXPECT_EQ(played[0]["level"], 0);
    EXPECT_EQ(played[0]["passed"], false);
    EXPECT_EQ(played[0]["extra_vials_used_ads"], 1);
    EXPECT_EQ(played[0]["gold_spent"], 0);
    EXPECT_EQ(Funnel(), std::vector<std::string>{"level1"});

    const auto* retry = Dialogue();
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->Title, "retry");
    EXPECT_EQ(retry->Description, "");
    EXPECT_EQ(retry->OnOkTxt, "retry");
    EXPECT_EQ(retry->OnCancelTxt, "quit");
    ASSERT_TRUE(retry->OnClose);
    // Four tickets at this point, five less the one for the first attempt; the retry leaves three.
    const int32_t tickets = event.GetTicketCount();
    // The retry pointer leads into the open popup's parameters, so nothing is read through it
    // after this call, which closes the popup.
    retry->OnOk();
    Frames(2);
    EXPECT_EQ(event.GetTicketCount(), tickets - 1);
    EXPECT_EQ(Funnel(), (std::vector<std::string>{"level1", "level1"}));
    EXPECT_EQ(event.currentStats().ExtraVialsAds, 0);  // a new attempt counts afresh
    EXPECT_FALSE(popups->IsAnyPopupOpened());

    // Quit and the close button both go back to the event scene.
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit);
        // Opens the scene without LoadLevel: no further attempt is started, and the configuration
        // from the retry is still the one in use.
        Enter(ColorSortGame::kSceneName);
        ColorSortGame::config().OnFailLevel();
        // Cleared on each pass, or the name left by the quit button would satisfy the check for
        // the close button.
        KSceneLoading::sceneToLoad.clear();
        quit ? Dialogue()->OnCancel() : Dialogue()->OnClose();
        EXPECT_EQ(KSceneLoading::sceneToLoad, "SceneAlchemist");
        EXPECT_FALSE(popups->IsAnyPopupOpened());
    }
}

TEST_F(AlchemistLevelTest, AWinEarnsThreeStarsAndReturnsToTheEventTwoSecondsLater) {
    Alchemist& event = Playing(1);
    ColorSortGame::config().OnActivateExtraMoves();
    Dialogue()->OnAd();
    ColorSortGame::config().OnWinLevel();
    const auto played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["passed"], true);
    EXPECT_EQ(played[0]["level"], 1);
    EXPECT_EQ(played[0]["extra_moves_used_ads"], 1);
    ASSERT_EQ(event.GetProgress().size(), 2u);
    EXPECT_EQ(event.GetProgress()[1].StarsColelcted, 3);
    // The stars are granted at once, but the bottle's filling has yet to be shown in the event
    // scene.
    EXPECT_FALSE(event.GetProgress()[1].AnimFinished);
    // Read from the store before the scene changes: the win is saved straight away, not on the
    // return.
    const auto stored = engine::Json::parse(KPlayerPrefs::GetString("AlchemistPlayerData", "", true));
    EXPECT_EQ(stored["Levels"].size(), 2u);

    // The switch has to fall between frame 110 and frame 130, on either side of the 120 frames
    // that make two seconds at 60 frames a second.
    Frames(110);  // under 2 s: the game stays on screen
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), ColorSortGame::kSceneName);
    Frames(20);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SceneAlchemist");
}

TEST_F(AlchemistLevelTest, PassingALevelRecordsOnlyAWonOrTheNextLevel) {
    struct Case {
        const char* what;
        int32_t level;
        std::vector<int32_t> starsAfter;
    };
    const Case cases[] = {
        {"a level won before", 0, {1, 3}},
        {"the next level", 2, {3, 3, 1}},
        {"a level further on", 3, {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alchemist& event = MakeEvent();
        event.PlayerData().Levels.assign(2, AlchemistPlayerLevelData{3, true});
        Enter("SceneAlchemist");
        // With two levels recorded, index 0 is overwritten, even from three stars down to one;
        // index 2 equals the list's size and is appended; index 3 would leave a gap and is
        // ignored. The list thus stays contiguous.
        event.PassALevel(c.level, 1);
        std::vector<int32_t> stars;
        for (const auto& level : event.GetProgress()) stars.push_back(level.StarsColelcted);
        EXPECT_EQ(stars, c.starsAfter);
        // Outlasts the two-second return to the event, so that it cannot reach into the next row.
        Frames(130);
    }
}

TEST_F(AlchemistLevelTest, TheDebugPageStartsAForcedFileAndPassesThePlayedLevelWithThreeStars) {
    Alchemist& event = Playing(1);
    LiveOpsDebugMenu menu;
    const DebugItemList items = menu.CreateItems();
    // Items are found by position, so the casts and the button's text are checked before either
    // item is used.
    auto* levels = dynamic_cast<DebugInputData*>(items[0].get());
    auto* pass = dynamic_cast<DebugButtonData*>(items[1].get());
    ASSERT_TRUE(levels && pass);
    ASSERT_EQ(pass->Text, "Pass Level");

    pass->OnClick();
    std::vector<int32_t> stars;
    for (const auto& level : event.GetProgress()) stars.push_back(level.StarsColelcted);
    EXPECT_EQ(stars, (std::vector<int32_t>{3, 3})) << "the level being played, the second";
    Frames(130);

    // With the event running, a typed file number is played as the next level.
    event.PlayerData().SetTicketNumber(5, "gold");
    levels->OnChange("7");
    Frames(2);
    // Two levels are won by now, so the forced file is played under index 2 although that level's
    // own pool holds only file 3.
    EXPECT_EQ(MovesOfPlayedFile(event), 21);
    EXPECT_EQ(event.CurrentConfig.CurrentLevel, 2);
}

}  // namespace
}  // namespace colorsorttest
