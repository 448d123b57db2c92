// The debug popups opened by type through the popup manager, their fields found by name, the
// gold setter against the backend stand-in.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DevTools.h"
#include "devtools/popups/DebugPopupLook.h"
#include "devtools/popups/PopupDialogInput.h"
#include "devtools/popups/PopupGoldSetter.h"
#include "devtools/popups/PopupLevelSetter.h"
#include "devtools/popups/PopupListLogs.h"
#include "devtools/popups/PopupSetLiveOpsData.h"
#include "devtools/popups/PopupUserDebugInfo.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/Notifier.h"
#include "foundation/messages/MonthlyPassRefreshMessage.h"
#include "foundation/messages/SeeLogsPopupOpenedMessage.h"
#include "gameplay/KMetaData.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/BackendFixture.h"
#include "support/GoldLedger.h"

using namespace std::chrono_literals;
using CustomEventSystem::Notifier;

namespace {

using PopupType = KSingletonePopupController::PopupType;

class DebugPopupsTest : public testsupport::BackendTest {
protected:
    // The raw probe pointer is taken before the move, since the unique_ptr is empty afterwards.
    // Both sets of popup templates are registered before the controller is made and any popup is
    // asked for.
    DebugPopupsTest() : ledger(backend, 500) {
        auto probe = std::make_unique<platform::FakeConnectivityProbe>();
        network = probe.get();
        platform::InstallConnectivityProbe(std::move(probe));
        KPlayer::ResetForTests();
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        DevTools::RegisterPopupTemplates();
        app->world().RegisterScene("ScenePlay", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ScenePlay");
        auto* object = engine::GameObject::Create("PopupController");
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        Frames(2);
    }
    ~DebugPopupsTest() override {
        // The probe was handed over at installation, so network must not be used after this line.
        platform::InstallConnectivityProbe(nullptr);
        KPopupPlaceholder::Uninstall();
        KPlayer::ResetForTests();
    }

    // Gives null when the popup on top has no T component, for example when another popup has come
    // up over the one asked for. Tests check the result before using it.
    template <class T>
    T* Open(PopupType type, KPopup::Parameters params = {}) {
        manager->ShowPopupNow(type, std::move(params));
        Frames(30);  // the opening timeline ends
        return Top<T>();
    }
    // Three cases end in null: an empty stack, an entry whose object is gone, and an object
    // without a T.
    template <class T>
    T* Top() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // An empty stack reads as PopupType::None, so callers can compare without a null check.
    PopupType TopType() const {
        auto top = manager->popupStack.Top();
        return top ? top->type : PopupType::None;
    }
    bool IsOpen(PopupType type) const { return manager->IsPopupOpened(type); }
    // Null means either that no such child stands under Panel or that it has no InputField; the
    // two cases look alike to the caller.
    static engine::InputField* Field(KPopup* popup, const std::string& name) {
        engine::GameObject* object = popup->gameObject().FindChild("Panel/" + name);
        return object ? object->GetComponent<engine::InputField>() : nullptr;
    }
    // Returns void because a fatal gtest assertion may only stand in a void function. A failed one
    // leaves Press alone, and the calling test runs on.
    static void Press(KPopup* popup, const std::string& name) {
        engine::GameObject* object = popup->gameObject().FindChild("Panel/" + name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Press();
    }

    KSingletonePopupController* manager = nullptr;
    // Not owned: it points at the probe installed in the constructor and lets a test switch the
    // network off.
    platform::FakeConnectivityProbe* network = nullptr;
    testsupport::GoldLedger ledger;
};

TEST_F(DebugPopupsTest, TheDialogInputHandsItsTextToItsActionAndDoesNothingWithoutOne) {
    std::vector<std::string> got;
    // The popup's action comes in as a parameter, and the lambda records each text it is given, so
    // one vector shows both the content and the number of calls.
    auto* popup = Open<PopupDialogInput>(
        PopupType::PopupDialogInput, {PopupDialogInput::TextAction([&](const std::string& t) { got.push_back(t); })});
    ASSERT_NE(popup, nullptr);
    Field(popup, "Input")->SetText("1250");
    Press(popup, "ButtonOk");
    Frames(2);
    EXPECT_EQ(got, std::vector<std::string>{"1250"});
    EXPECT_FALSE(IsOpen(PopupType::PopupDialogInput));

    // A plain string stands where the action would be, so the popup finds nothing to call. OK then
    // leaves it open, and got keeps its single entry from the first half.
    popup = Open<PopupDialogInput>(PopupType::PopupDialogInput, {std::string("no action")});
    ASSERT_NE(popup, nullptr);
    Press(popup, "ButtonOk");
    Frames(2);
    EXPECT_TRUE(IsOpen(PopupType::PopupDialogInput));
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(DebugPopupsTest, TheGoldSetterChangesTheGoldByTheDifferenceThroughTheBackend) {
    // Ten passed levels: no gold is hidden from the player.
    std::map<int32_t, LevelStats> scores;
    for (int32_t level = 1; level <= 10; ++level) scores[level] = LevelStats(1000, 3);
    KPlayer::SetLevelScores(scores);
    KPlayer::gold = 500;
    // The rows run in order on one running balance, so they can't be rearranged: 500 and "lots"
    // leave 500, 740 sends 740 - 500 = 240, and 100 sends 100 - 740 = -640.
    const struct {
        const char* typed;
        int32_t gold;
        const char* sent;  // the change the backend receives, none for no request
    } cases[] = {{"500", 500, nullptr}, {"lots", 500, nullptr}, {"740", 740, "240"}, {"100", 100, "-640"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each row, so the counts below belong to this row's press alone.
        backend.ClearRequests();
        auto* popup = Open<PopupGoldSetter>(PopupType::PopupGoldSetter);
        ASSERT_NE(popup, nullptr);
        Field(popup, "InputField")->SetText(c.typed);
        Press(popup, "ButtonOk");
        if (c.sent) {
            // Checked without running a frame first: the loading popup has to be up as soon as OK
            // is pressed.
            EXPECT_TRUE(IsOpen(PopupType::PopupLoading));
            // Waits for both the new gold and the end of the loading popup, as either one alone
            // could be seen while the answer is still being handled.
            ASSERT_TRUE(RunUntilReal([&] { return KPlayer::gold == c.gold && !IsOpen(PopupType::PopupLoading); }, 20s));
            // Guards the back() call below, which is undefined on an empty list.
            ASSERT_GE(backend.RequestCount(), 1u);
            const std::string body = backend.Requests().back().body;
            EXPECT_NE(body.find("\"Debug\""), std::string::npos) << body;
            // The change is looked for with its quotes, so it travels as a string, and "240" can't
            // be matched inside a longer number.
            EXPECT_NE(body.find(std::string("\"") + c.sent + "\""), std::string::npos) << body;
        } else {
            // The condition never holds, so this runs for the whole 100 ms and gives an unwanted
            // request time to arrive before the count is taken.
            RunUntilReal([] { return false; }, 100ms);
            EXPECT_EQ(backend.RequestCount(), 0u);
        }
        EXPECT_EQ(KPlayer::gold, c.gold);
        EXPECT_TRUE(IsOpen(PopupType::PopupGoldSetter)) << "the setter stays open";
        // Closes the setter that stayed open, so the next row opens a fresh one on an empty field
        // of popups.
        manager->HideAllPopups();
        Frames(2);
    }

    // Offline, the typed 900 would be a change of 800 from the 100 left by the last row. Nothing
    // may be sent, and the gold must stay as it was.
    network->SetOnline(false);
    backend.ClearRequests();
    auto* popup = Open<PopupGoldSetter>(PopupType::PopupGoldSetter);
    Field(popup, "InputField")->SetText("900");
    Press(popup, "ButtonOk");
    Frames(2);
    EXPECT_EQ(TopType(), PopupType::PopupInfo) << "the connection problem";
    EXPECT_EQ(KPlayer::gold, 100);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(DebugPopupsTest, TheLevelSetterScoresTheLevelsBeforeTheOneTyped) {
    const int32_t all = KMetaData::GetNumberOfAllLevels();
    // Keeps the rows below apart: with five levels or fewer, typing 5 would also be at or past the
    // upper limit.
    ASSERT_GT(all, 5);
    std::vector<std::tuple<bool, bool, bool>> refreshes;
    // The handler writes to refreshes, which is declared first and so is destroyed after the
    // subscription.
    auto sub = Notifier::Instance().Subscribe<CustomEventSystem::MonthlyPassRefreshMessage>([&](const auto& m) {
        refreshes.emplace_back(m.KeepPreviousProgress, m.ForceUpdateQuestStates, m.ForceUpdateXpBarStates);
    });
    // What is typed is held between 1 and the number of levels, and text that is no number becomes
    // 1. Typing 5 scores levels 1 to 4; typing all + 40 shows all and scores up to all - 1; -3
    // shows 1 and scores none.
    const struct {
        std::string typed;
        std::string shown;   // the field after editing
        int32_t scoredUpTo;  // levels 1 to this one scored
    } cases[] = {{"5", "5", 4}, {"1", "1", 0}, {std::to_string(all + 40), std::to_string(all), all - 1},
                 {"-3", "1", 0}, {"x", "1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts from old scores at levels 1 and 700 to show that the setter replaces the whole
        // map. In the rows that score nothing even level 1 has to go.
        KPlayer::SetLevelScores({{1, LevelStats(10, 1)}, {700, LevelStats(10, 1)}});
        auto* popup = Open<PopupLevelSetter>(PopupType::PopupLevelSetter);
        ASSERT_NE(popup, nullptr);
        engine::InputField* field = Field(popup, "LevelToBeSetOn");
        // The field is put into editing and taken out again because the correction belongs to the
        // end of editing; the text is compared after that and before OK.
        field->ActivateInputField();
        field->SetText(c.typed);
        field->DeactivateInputField();
        EXPECT_EQ(field->text(), c.shown);
        Press(popup, "ButtonOk");
        Frames(30);
        EXPECT_FALSE(IsOpen(PopupType::PopupLevelSetter));
        const auto& scores = *KPlayer::levelScores;
        // The count and the range check together prove the exact set: a map has no duplicate keys,
        // so four keys within 1 to 4 can only be 1, 2, 3 and 4.
        ASSERT_EQ(static_cast<int32_t>(scores.size()), c.scoredUpTo);
        for (const auto& [level, stats] : scores) {
            EXPECT_TRUE(level >= 1 && level <= c.scoredUpTo) << level;
            EXPECT_EQ(stats, LevelStats(200000, 3));
        }
    }
    // One message for each of the five rows, including those that leave no scores at all.
    ASSERT_EQ(refreshes.size(), 5u);
    for (const auto& r : refreshes) EXPECT_EQ(r, std::make_tuple(true, false, false));
}

TEST_F(DebugPopupsTest, TheLogListShowsItsTextAndAnnouncesItself) {
    int seen = 0;
    // Subscribed before the popup opens, since the message has already been sent by the time Open
    // returns.
    auto sub = Notifier::Instance().Subscribe<SeeLogsPopupOpenedMessage>([&](const auto&) { ++seen; });
    auto* popup = Open<PopupListLogs>(PopupType::PopupListLogs, {std::string("line one\nline two")});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(popup->logs.get()->text(), "line one\nline two");
    // Compares addresses, so the component's logs field must point at the text inside the scroll
    // view and not at another text with the same content.
    EXPECT_EQ(popup->gameObject().FindChild("Panel/Scroll/Viewport/Content/Logs"), &popup->logs.get()->gameObject());
}

TEST_F(DebugPopupsTest, TheUserInfoIsFilledOnlyFromAConfirmedUniqueId) {
    KPlayer::SetPlayerFBID("10203040506070809");
    auto* popup = Open<PopupUserDebugInfo>(PopupType::PopupUserDebugInfo);
    ASSERT_NE(popup, nullptr);
    // The id arrives from the backend after the popup is open, so the test waits on the clock and
    // not for a number of frames.
    ASSERT_TRUE(RunUntilReal([&] { return !Field(popup, "UidField")->text().empty(); }, 10s));
    EXPECT_EQ(Field(popup, "UidField")->text(), KPlayerPrefs::GetString(KPlayerPrefs::PLAYER_UID, "", true));
    EXPECT_EQ(Field(popup, "FbidField")->text(), "10203040506070809");
    EXPECT_EQ(Field(popup, "DidField")->text(), KPlayer::deviceID());
    EXPECT_EQ(Field(popup, "SegmentationField")->text(), std::to_string(KPlayer::Segmentation()));
    manager->HideAllPopups();
    Frames(2);

    // Shortened so that the Timeout fault ends well within the 5 s allowed below.
    ShortenTimeLimits();
    for (standin::Fault fault : {standin::Fault::Garbled, standin::Fault::Timeout, standin::Fault::HttpError}) {
        SCOPED_TRACE(standin::FaultName(fault));
        backend.InjectFault("GetUserGuidMultiKey", fault);
        // Read before the popup opens, because opening it is what starts the request; a later
        // reading could already include its end.
        const int ended = requestsEnded;
        popup = Open<PopupUserDebugInfo>(PopupType::PopupUserDebugInfo);
        ASSERT_NE(popup, nullptr);
        RunUntilReal([&] { return requestsEnded > ended; }, 5s);
        // A few frames after the request's end, so that anything written late into the fields
        // would be seen.
        Frames(5);
        // The Facebook id and the device id are known locally, yet they must stay empty too:
        // without a confirmed id no field is filled.
        for (const char* name : {"UidField", "FbidField", "DidField", "SegmentationField", "SegStageField"})
            EXPECT_EQ(Field(popup, name)->text(), "") << name;
        manager->HideAllPopups();
        Frames(2);
    }
}

TEST(PopupSetLiveOpsDataTest, TheWindowIsReadFromTheFieldsAndAJanuaryEndFollowsADecemberStart) {
    using Fields = PopupSetLiveOpsData::Fields;
    const struct {
        const char* name;
        // The four texts are day, month, hour and minute: "03", "04", "09", "30" in 2026 is 3
        // April, 09:30.
        Fields start, end;
        std::optional<std::pair<engine::DateTime, engine::DateTime>> window;
    } cases[] = {
        {"within the year", {"03", "04", "09", "30"}, {"05", "04", "18", "00"},
         std::pair{engine::DateTime(2026, 4, 3, 9, 30), engine::DateTime(2026, 4, 5, 18, 0)}},
        {"December into January", {"28", "12", "10", "00"}, {"03", "01", "10", "00"},
         std::pair{engine::DateTime(2026, 12, 28, 10, 0), engine::DateTime(2027, 1, 3, 10, 0)}},
        {"no such day", {"31", "02", "10", "00"}, {"03", "03", "10", "00"}, std::nullopt},
        {"no number", {"1", "5", "ten", "00"}, {"03", "06", "10", "00"}, std::nullopt},
        {"no such hour", {"1", "5", "10", "00"}, {"03", "06", "25", "00"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The year is given for the start only. An end on 03/01 after a start on 28/12 falls in
        // 2027, while 31/02, the word "ten" and hour 25 each give no window at all.
        const auto window = PopupSetLiveOpsData::BuildWindow(2026, c.start, c.end);
        // Fatal, so that *c.window below is read only when the row has one.
        ASSERT_EQ(window.has_value(), c.window.has_value()) << c.name;
        if (window) {
            EXPECT_EQ(*window, *c.window) << c.name;
        }
    }
    EXPECT_EQ(PopupSetLiveOpsData::TwoDigits(5), "05");
    EXPECT_EQ(PopupSetLiveOpsData::TwoDigits(12), "12");
}

}  // namespace
