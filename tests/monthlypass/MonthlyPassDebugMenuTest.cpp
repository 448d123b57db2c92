// The debug panel's monthly-pass page over the pass store's stand-in on 127.0.0.1.
#include <any>
#include <functional>

#include "Fault.h"
#include "PassFixture.h"
#include "devtools/DevTools.h"
#include "devtools/menus/MonthlyPassDebugMenu.h"
#include "devtools/popups/MonthlyPassAddQuestProgressPopup.h"
#include "devtools/popups/MonthlyPassAddXpPopup.h"
#include "devtools/popups/MonthlyPassChooseQuestsPopup.h"
#include "engine/Log.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupInfo.h"
#include "support/DebugSwitch.h"
#include "support/ManualTimeProvider.h"

namespace passtest {
namespace {

using MonthlyPass::Debug::MonthlyPassDebugMenu;
using InfoType = KPopupInfo::InfoType;

// The menu's actions are called without a service argument, so the fixture places the test's pass
// service in a LiveOpsService for them to work on. Outcomes are read from the log of shown popups.
class PassDebugMenuTest : public PassTest {
protected:
    PassDebugMenuTest() {
        live = engine::GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
        live->SetMonthlyPassServiceForTests(service);
    }
    // The last info popup: title, text, kind, and the yes action when it asks.
    struct Asked {
        std::string title, text;
        InfoType kind = InfoType::INFO;
        std::function<void()> yes;
    };
    // Walks the log from the newest entry back, passing over other popups and info popups with
    // fewer than three parameters. The yes action is the fourth parameter and stays empty when
    // there is none. An entry whose parameters have other types makes any_cast throw. The result
    // is a copy, so it outlives both the popup and a cleared log.
    std::optional<Asked> LastInfo() const {
        const auto& log = testsupport::RecordingPopups::Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->type != PopupType::PopupInfo || it->params.size() < 3) continue;
            Asked a{std::any_cast<std::string>(it->params[0]),
                    std::any_cast<std::string>(it->params[1]),
                    std::any_cast<InfoType>(it->params[2]),
                    {}};
            if (it->params.size() > 3) a.yes = std::any_cast<std::function<void()>>(it->params[3]);
            return a;
        }
        return std::nullopt;
    }
    // Holds once the newest info popup is something other than the question. An answer left in the
    // log from an earlier action would satisfy it at once, so the log is cleared before a second
    // action is awaited.
    bool Answered() {
        return RunUntilReal([&] { return LastInfo() && LastInfo()->kind != InfoType::ARE_YOU_SURE; });
    }

    testsupport::DebugSwitch debug{true};
    LiveOpsService* live = nullptr;
};

TEST_F(PassDebugMenuTest, OfflineWhenTheTreeIsBuiltThePageHasNoItems) {
    network->SetOnline(false);
    EXPECT_TRUE(MonthlyPassDebugMenu().CreateItems().empty());
    network->SetOnline(true);
    const DebugItemList items = MonthlyPassDebugMenu().CreateItems();
    // Compared by position, so the order of the buttons counts as well as their contents. Restart
    // is the one with a colour, and Add Quest Progress the one offered in a second scene.
    const struct {
        const char* label;
        std::vector<std::string> scenes;
        std::optional<engine::Color> colour;
    } expected[] = {
        {"Restart", {"ScenePlay"}, engine::Color(1, 0.92156863f, 0.015686275f, 1)},
        {"Choose Quests", {"ScenePlay"}, std::nullopt},
        {"Add Quest Progress", {"ScenePlay", "SceneGame"}, std::nullopt},
        {"Add XP", {"ScenePlay"}, std::nullopt},
        {"Fetch Data Test", {"ScenePlay"}, std::nullopt},
        {"Activate First Time User Experience", {"ScenePlay"}, std::nullopt},
        {"Activate New Season Onboarding", {"ScenePlay"}, std::nullopt},
    };
    // Stops the test on a different count, since the loop would otherwise index past the end of
    // `expected`.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        auto* button = dynamic_cast<DebugButtonData*>(items[i].get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Text, expected[i].label);
        EXPECT_EQ(button->Scenes(), expected[i].scenes) << expected[i].label;
        EXPECT_EQ(button->Color, expected[i].colour) << expected[i].label;
    }
}

TEST_F(PassDebugMenuTest, RestartAsksFirstAndYesDeletesTheRecordAndStartsThePassAgain) {
    Initialised(testsupport::PassConfig({100, 150}));
    Data().CumulativeXp = 90;
    // Puts the 90 XP into the store as well, so the 0 checked after the restart cannot come from
    // an upload that never happened.
    ASSERT_TRUE(Await(service->Dao()->SaveData()));
    store.server.ClearRequests();

    MonthlyPassDebugMenu::Restart();
    // This copy keeps the yes action callable after the popup has been hidden.
    auto asked = LastInfo();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->kind, InfoType::ARE_YOU_SURE);
    EXPECT_EQ(asked->title, "Restart");
    Frames(5);
    EXPECT_TRUE(store.PassRequests().empty()) << "no answer yet, nothing deleted";
    // Its no button has no action of its own: answered no, it only closes.
    const auto& asking = testsupport::RecordingPopups::Log().back().params;
    ASSERT_EQ(asking.size(), 5u);
    // An empty std::function converts to false, so this checks that the fifth parameter, the no
    // action, does nothing.
    EXPECT_FALSE(std::any_cast<std::function<void()>>(asking[4]));
    popups->HideAllPopups();
    Frames(5);
    EXPECT_TRUE(store.PassRequests().empty()) << "answered no, nothing deleted";

    // The question's yes button closes it, then runs the action.
    popups->HideAllPopups();
    asked->yes();
    ASSERT_TRUE(Answered());
    Settle();
    EXPECT_EQ(LastInfo()->title, "Success");
    EXPECT_EQ(LastInfo()->text,
              "Successfully deleted all Monthly Pass progress and restarted the whole feature!");
    bool deleted = false;
    // Searches all requests, because the restart may send others around the deletion and their
    // order does not matter here.
    for (const auto& r : store.PassRequests()) deleted = deleted || r.method == "DELETE";
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Data().CumulativeXp, 0) << "a fresh start keeps no progress";

    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    popups->HideAllPopups();
    // The earlier Success has to go, or it could be taken for the outcome of this second restart.
    testsupport::RecordingPopups::Log().clear();
    MonthlyPassDebugMenu::Restart();
    asked = LastInfo();
    popups->HideAllPopups();
    asked->yes();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(LastInfo()->title, "Failed");
    EXPECT_EQ(LastInfo()->kind, InfoType::BAD);
}

TEST_F(PassDebugMenuTest, FetchDataTestLogsTheStoredRecordAtInformationLevel) {
    Initialised(testsupport::PassConfig({100, 150}));
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
    // The listener writes to the local `logged` and copies each text, as the message is lent for
    // the call. It must be removed before that vector goes out of scope.
    const auto token = engine::Log::AddListener(
        [&](const engine::LogMessage& m) { logged.emplace_back(m.level, std::string(m.message)); });
    MonthlyPassDebugMenu::FetchDataTest();
    ASSERT_TRUE(Answered());
    engine::Log::RemoveSink(token);
    EXPECT_EQ(LastInfo()->text, "Successfully fetched and logged raw user data!");
    bool found = false;
    // rfind with position 0 tests for a prefix without searching the rest of the text. The level
    // is compared only for a message that begins this way, and the last such message decides.
    for (const auto& [level, message] : logged)
        if (message.rfind("Fetch results\n\nData:\n{", 0) == 0) found = level == engine::LogLevel::Info;
    EXPECT_TRUE(found);
}

TEST_F(PassDebugMenuTest, AFailedFirstTimeActivationLeavesTheOldPlayerKeyFalse) {
    Initialised(testsupport::PassConfig({100, 150}));
    // Starts from false, so that the true read after the success can only have been set by the
    // activation.
    KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
    MonthlyPassDebugMenu::ActivateFirstTimeUserExperience();
    ASSERT_TRUE(Answered());
    Settle();
    EXPECT_EQ(LastInfo()->title, "Success");
    EXPECT_TRUE(KPlayerPrefs::GetOldPlayerToNewSceneMap());

    popups->HideAllPopups();
    testsupport::RecordingPopups::Log().clear();
    KPlayerPrefs::SetOldPlayerToNewSceneMap(false);
    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    MonthlyPassDebugMenu::ActivateFirstTimeUserExperience();
    // Waits for the title itself rather than through Answered(), so another info popup shown on
    // the way would not end the wait early.
    ASSERT_TRUE(RunUntilReal([&] { return LastInfo() && LastInfo()->title == "Failed"; }));
    EXPECT_FALSE(KPlayerPrefs::GetOldPlayerToNewSceneMap());
}

// The three popups over a seen season whose quests were drawn today, tiers far enough apart
// that the progress added here finishes none.
class PassDebugPopupsTest : public PassDebugMenuTest {
protected:
    PassDebugPopupsTest() {
        // Half an hour after the reset time that Start() writes, on the same date, so the three
        // quests are not due for a new draw.
        clock.clock->SetUtcNow(engine::DateTime(2024, 3, 10, 9, 30, 0));
        DevTools::RegisterPopupTemplates();
        config = testsupport::PassConfig({100, 150});
        // Changed before Start() hands the configuration to the service. The highest progress
        // reached in these tests is 7, well short of the lowest goal of 50.
        for (auto& entry : config->QuestSystemConfig.Pool) entry.TierGoals = QuestTierGoals(50, 100, 150);
    }
    void Start() {
        MonthlyPassData data = MonthlyPassData::CreateStartingData(*config);
        data.LastSeasonSeen = 3;
        data.LastQuestResetTime = engine::DateTime(2024, 3, 10, 9, 0, 0);
        // The progress values 1, 3 and 0 all differ, so a mix-up of positions shows. The popups
        // list their quests in this same order.
        data.QuestSystemData.CurrentQuests = {{"DestroyRedMarblesQuest", QuestGroup::C, QuestTier::Bronze, 1},
                                              {"PlayLevelsQuest", QuestGroup::A, QuestTier::Silver, 3},
                                              {"UseMineFieldQuest", QuestGroup::E, QuestTier::Bronze, 0}};
        data.CumulativeXp = 30;
        Initialised(config, data);
    }
    // Shows the popup, gives it 30 frames and returns its component, or null if nothing is on top
    // or the top popup has no such component. The pointer belongs to that popup, so it has to be
    // fetched again each time the popup is opened.
    template <class T>
    T* Open(PopupType type) {
        popups->ShowPopupNow(type);
        Frames(30);
        auto top = popups->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Separates two rounds of one test. With the log and the requests emptied, Titled() cannot
    // match the earlier outcome and Uploaded() counts only what follows.
    void Closed() {
        popups->HideAllPopups();
        Frames(2);
        testsupport::RecordingPopups::Log().clear();
        store.server.ClearRequests();
    }
    // Reads the live quests of the service. The tests compare these with the record in memory,
    // through Data(), and with the store's copy, through Stored(), since a change or its undoing
    // has to reach each of them.
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const auto& quest : service->QuestService()->Quests()) types.emplace_back(quest->Type());
        return types;
    }
    std::vector<int32_t> Progress() const {
        std::vector<int32_t> progress;
        for (const auto& quest : service->QuestService()->Quests()) progress.push_back(quest->Progress());
        return progress;
    }
    // The quests of the record the store holds: type and progress.
    std::vector<std::pair<std::string, int32_t>> Stored() {
        std::vector<std::pair<std::string, int32_t>> quests;
        const auto text = store.StoredData();
        if (!text) return quests;
        auto stored = engine::JsonRecord::Parse<MonthlyPassData>(*text);
        // The error text is evaluated only when the expectation fails, so error() is not called on
        // a record that was read. An unreadable record fails the test and gives an empty list.
        EXPECT_TRUE(stored) << stored.error();
        if (!stored) return quests;
        for (const auto& q : stored->QuestSystemData.CurrentQuests) quests.emplace_back(q.Type, q.Progress);
        return quests;
    }
    // Any request other than a GET counts, so a deletion does too. Some tests call this after
    // Start() without clearing the requests, and so also rely on starting with this record sending
    // nothing but GETs.
    bool Uploaded() const {
        for (const auto& r : store.PassRequests())
            if (r.method != "GET") return true;
        return false;
    }
    // Waits for the popup with this title, the last one shown.
    bool Titled(const std::string& title) {
        // Looks at the newest info popup alone, so an expected title that another info popup has
        // already covered is not found.
        return RunUntilReal([&] { return LastInfo() && LastInfo()->title == title; });
    }
    // Invokes the button's listeners directly, without pointer input or a frame. Whatever the
    // handler does at once is done when this returns.
    static void Press(const engine::Handle<engine::Button>& button) { button.get()->onClick.Invoke(); }

    testsupport::InstalledClock clock;
    std::shared_ptr<MonthlyPassConfig> config;
};

TEST_F(PassDebugPopupsTest, ChooseQuestsListsEveryKindShowsTheCurrentOnesAndSavesTheChoice) {
    Start();
    using View = MonthlyPass::View::MonthlyPassChooseQuestsPopup;
    auto* popup = Open<View>(PopupType::MonthlyPassChooseQuestsPopup);
    ASSERT_NE(popup, nullptr);
    engine::Dropdown* dropdowns[] = {popup->quest1Dropdown.get(), popup->quest2Dropdown.get(),
                                     popup->quest3Dropdown.get()};
    const std::vector<std::string> kinds = View::QuestKindNames();
    ASSERT_EQ(kinds.size(), 27u);
    EXPECT_EQ(kinds.front(), "PassClearAllLevelsQuest");
    EXPECT_EQ(kinds.back(), "UseRewindQuest");
    const std::vector<std::string> before = Types();
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(dropdowns[k]->options(), kinds);
        // Each dropdown opens on the quest now at its position, so saving without touching one
        // keeps that kind.
        EXPECT_EQ(dropdowns[k]->captionText(), before[k]);
    }
    // Captures `dropdowns` by reference, so refilling the array further down points the lambda at
    // the reopened popup. A name that is not in `kinds` would give 27, one past the last valid
    // index.
    auto choose = [&](const std::vector<std::string>& types) {
        for (size_t k = 0; k < 3; ++k)
            dropdowns[k]->SetValue(
                static_cast<int>(std::find(kinds.begin(), kinds.end(), types[k]) - kinds.begin()));
    };
    choose({"UseGoldQuest", "HitSlowPowerUpQuest", "Make1ChainComboQuest"});
    Press(popup->saveButton);
    ASSERT_TRUE(Titled("Success"));
    EXPECT_EQ(LastInfo()->text,
              "Successfully changed:\nQuest 1 to UseGoldQuest,\nQuest 2 to HitSlowPowerUpQuest,\nQuest 3 to "
              "Make1ChainComboQuest,\n");
    EXPECT_EQ(LastInfo()->kind, InfoType::GOOD);
    const std::vector<std::string> chosen{"UseGoldQuest", "HitSlowPowerUpQuest", "Make1ChainComboQuest"};
    EXPECT_EQ(Types(), chosen);
    // The store holds progress 0 for all three, so a chosen quest starts afresh and takes nothing
    // over from the one it replaces.
    EXPECT_EQ(Stored(), (std::vector<std::pair<std::string, int32_t>>{
                            {"UseGoldQuest", 0}, {"HitSlowPowerUpQuest", 0}, {"Make1ChainComboQuest", 0}}));
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassChooseQuestsPopup));

    // The upload fails: quests of the kinds before come back, in the service and the record.
    Closed();
    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    popup = Open<View>(PopupType::MonthlyPassChooseQuestsPopup);
    ASSERT_NE(popup, nullptr);
    // The first popup closed on success and took its dropdowns with it, so the array must be
    // refilled before choose() runs again.
    dropdowns[0] = popup->quest1Dropdown.get();
    dropdowns[1] = popup->quest2Dropdown.get();
    dropdowns[2] = popup->quest3Dropdown.get();
    // These are the kinds the season started with. They differ from `chosen`, so a failure that
    // left the new choice standing would be seen.
    choose({"PlayLevelsQuest", "DestroyRedMarblesQuest", "UseMineFieldQuest"});
    Press(popup->saveButton);
    ASSERT_TRUE(Titled("Failed"));
    EXPECT_EQ(LastInfo()->text, "Failed to update quests. Check your internet connection and backend.\n");
    EXPECT_EQ(LastInfo()->kind, InfoType::BAD);
    EXPECT_EQ(Types(), chosen);
    // The record in memory is checked apart from the service's quests, since restoring one does
    // not prove that the other was restored.
    std::vector<std::string> saved;
    for (const auto& q : Data().QuestSystemData.CurrentQuests) saved.push_back(q.Type);
    EXPECT_EQ(saved, chosen);
}

TEST_F(PassDebugPopupsTest, AKindOutsideTheSeasonsPoolIsRefusedWithoutAnUpload) {
    Start();
    auto* popup =
        Open<MonthlyPass::View::MonthlyPassChooseQuestsPopup>(PopupType::MonthlyPassChooseQuestsPopup);
    ASSERT_NE(popup, nullptr);
    const std::vector<std::string> before = Types();
    const auto kinds = MonthlyPass::View::MonthlyPassChooseQuestsPopup::QuestKindNames();
    // This kind is offered in the dropdown but is not in the season's pool. The other two choices
    // stay valid, so the refusal has to cover the whole choice and not just the one entry.
    popup->quest2Dropdown.get()->SetValue(
        static_cast<int>(std::find(kinds.begin(), kinds.end(), "DestroyBlueMarblesQuest") - kinds.begin()));
    Press(popup->saveButton);
    ASSERT_TRUE(Titled("Failed"));
    EXPECT_EQ(LastInfo()->kind, InfoType::BAD);
    // Gives a late upload or change a few frames to appear before its absence is checked.
    Frames(5);
    EXPECT_EQ(Types(), before);
    EXPECT_FALSE(Uploaded());
}

TEST_F(PassDebugPopupsTest, ProgressLabelsSplitBeforeCapitalsAndFieldsAddTheirNumbersOrZero) {
    // A space goes before each capital except the first, and a digit stays with the word in front
    // of it, so "Make4Chain" becomes "Make4 Chain". The label needs no open popup.
    for (const auto& [type, label] : std::vector<std::pair<std::string, std::string>>{
             {"DestroyBlueMarblesQuest", "Destroy Blue Marbles Quest"},
             {"Make4ChainComboQuest", "Make4 Chain Combo Quest"},
             {"UseRainbowRushQuest", "Use Rainbow Rush Quest"}})
        EXPECT_EQ(MonthlyPass::View::MonthlyPassAddQuestProgressPopup::QuestLabel(type), label);

    Start();
    using View = MonthlyPass::View::MonthlyPassAddQuestProgressPopup;
    auto* popup = Open<View>(PopupType::MonthlyPassAddQuestProgressPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->questTitle1.get()->text(), "Destroy Red Marbles Quest");
    EXPECT_EQ(popup->questTitle2.get()->text(), "Play Levels Quest");
    EXPECT_EQ(popup->questTitle3.get()->text(), "Use Mine Field Quest");

    // A field that is not a number stops it before anything changes; the popup stays.
    popup->progressInput1.get()->SetText("5");
    popup->progressInput3.get()->SetText("2");
    // The first is a sign without digits. The second has digits alone but exceeds 2147483647, the
    // largest 32-bit signed value.
    for (const char* notANumber : {"-", "99999999999"}) {
        popup->progressInput2.get()->SetText(notANumber);
        // Makes sure that the field kept the text as typed. Otherwise the input field, and not the
        // reading of the number, might be what stopped the change.
        ASSERT_EQ(popup->progressInput2.get()->text(), notANumber);
        Press(popup->addButton);
        Frames(10);
        EXPECT_TRUE(popups->IsPopupOpened(PopupType::MonthlyPassAddQuestProgressPopup));
        // Fields 1 and 3 hold valid numbers, yet nothing was added, so all three must be read
        // before the first one is applied.
        EXPECT_EQ(Progress(), (std::vector<int32_t>{1, 3, 0}));
        EXPECT_FALSE(Uploaded());
    }

    // Empty counts as 0, unlike a lone sign. The 5 and the 2 are still in the other fields,
    // because the popup stayed open.
    popup->progressInput2.get()->SetText("");
    Press(popup->addButton);
    ASSERT_TRUE(Titled("Success"));
    EXPECT_EQ(
        LastInfo()->text,
        "Successfully added:\n5 progress to Destroy Red Marbles Quest,\n0 progress to Play Levels Quest,\n2 "
        "progress to Use Mine Field Quest!\n");
    // 1 + 5 = 6, 3 + 0 = 3 and 0 + 2 = 2.
    EXPECT_EQ(Progress(), (std::vector<int32_t>{6, 3, 2}));
    EXPECT_EQ(Stored(),
              (std::vector<std::pair<std::string, int32_t>>{
                  {"DestroyRedMarblesQuest", 6}, {"PlayLevelsQuest", 3}, {"UseMineFieldQuest", 2}}));
}

TEST_F(PassDebugPopupsTest, AFailedProgressUploadTakesTheProgressBack) {
    Start();
    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    auto* popup = Open<MonthlyPass::View::MonthlyPassAddQuestProgressPopup>(
        PopupType::MonthlyPassAddQuestProgressPopup);
    ASSERT_NE(popup, nullptr);
    popup->progressInput1.get()->SetText("4");
    popup->progressInput3.get()->SetText("7");
    Press(popup->addButton);
    // No frame has run since the press, so the progress is added in the button's handler itself: 1
    // + 4 = 5 and 0 + 7 = 7.
    EXPECT_EQ(Progress(), (std::vector<int32_t>{5, 3, 7})) << "added before the upload";
    ASSERT_TRUE(Titled("Failed")) << (LastInfo() ? LastInfo()->title + ": " + LastInfo()->text : "none");
    EXPECT_EQ(LastInfo()->text, "Failed to add progress. Check your internet connection and backend.\n");
    EXPECT_EQ(Progress(), (std::vector<int32_t>{1, 3, 0}));
    std::vector<int32_t> saved;
    // The record must lose the progress as well, or a later save would upload what the service has
    // already taken back.
    for (const auto& q : Data().QuestSystemData.CurrentQuests) saved.push_back(q.Progress);
    EXPECT_EQ(saved, (std::vector<int32_t>{1, 3, 0}));
}

TEST_F(PassDebugPopupsTest, TheXpPopupAddsTheNumberAndAnEmptyFieldOnlyCloses) {
    Start();
    using View = MonthlyPass::View::MonthlyPassAddXpPopup;
    // Notes the XP as it stands when each redraw message arrives, which shows whether the message
    // came before or after the change.
    std::vector<int32_t> redrawnAt;
    auto redraws = CustomEventSystem::Notifier::Instance()
                       .Subscribe<CustomEventSystem::MonthlyPassForceUpdateXpBarStateMessage>(
                           [&](const auto&) { redrawnAt.push_back(Data().CumulativeXp); });

    auto* popup = Open<View>(PopupType::MonthlyPassAddXpPopup);
    ASSERT_NE(popup, nullptr);
    Press(popup->addButton);
    Frames(30);
    EXPECT_FALSE(popups->IsPopupOpened(PopupType::MonthlyPassAddXpPopup));
    EXPECT_EQ(Data().CumulativeXp, 30);
    EXPECT_FALSE(Uploaded());
    // An empty field closes the popup without a redraw, so the bar is not refreshed for an
    // addition of nothing.
    EXPECT_TRUE(redrawnAt.empty());

    popup = Open<View>(PopupType::MonthlyPassAddXpPopup);
    popup->xpInput.get()->SetText("40");
    Press(popup->addButton);
    ASSERT_TRUE(Titled("Success"));
    EXPECT_EQ(LastInfo()->text, "Successfully added 40 XP!");
    EXPECT_EQ(Data().CumulativeXp, 70);
    // One redraw, sent when the record already held 30 + 40 = 70.
    EXPECT_EQ(redrawnAt, std::vector<int32_t>{70});

    // A failed upload: the bar redraws once the milestone service has taken the XP back.
    Closed();
    redrawnAt.clear();
    store.server.InjectFault("MonthlyPassPlayerData", standin::Fault::HttpError, 3);
    popup = Open<View>(PopupType::MonthlyPassAddXpPopup);
    popup->xpInput.get()->SetText("25");
    Press(popup->addButton);
    // The first redraw follows the addition and the second the failed upload, so the wait ends
    // once the XP has been taken back.
    ASSERT_TRUE(RunUntilReal([&] { return redrawnAt.size() == 2; }));
    // 70 + 25 = 95, then 70 again. A second redraw sent before the XP was taken back would have
    // noted 95 twice.
    EXPECT_EQ(redrawnAt, (std::vector<int32_t>{95, 70}));
    EXPECT_EQ(Data().CumulativeXp, 70);
    bool failed = false;
    // Searches the whole log, since the failure popup need not be the newest entry. The type is
    // tested first, because the parameters of other popups may not hold a string.
    for (const auto& shown : testsupport::RecordingPopups::Log())
        if (shown.type == PopupType::PopupInfo && std::any_cast<std::string>(shown.params[0]) == "Failed")
            failed = std::any_cast<std::string>(shown.params[1]) ==
                     "Failed to add XP. Check your internet connection and backend.";
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace passtest
