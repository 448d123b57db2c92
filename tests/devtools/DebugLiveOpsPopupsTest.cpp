// The live-op debug popups on two test live ops of the registry, under a clock the test sets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devtools/DevTools.h"
#include "devtools/popups/PopupEndLiveOps.h"
#include "devtools/popups/PopupSetLiveOpsData.h"
#include "engine/JsonRecord.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "foundation/TimeProvider.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/SystemPopups.h"
#include "support/ManualTimeProvider.h"
#include "support/PlayerPrefsFixture.h"

namespace {

using PopupType = KSingletonePopupController::PopupType;
using engine::DateTime;

// Name is a template argument, so one class body serves both test live ops. The key is offered
// twice: as a compile-time constant that needs no object, and through the virtual LiveOpsKey. Both
// read the same array, so they can't drift apart.
template <const char* Name>
class DebugTestConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = Name;
    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }
    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
    }
};

// These are named arrays because a string literal can't be a template argument. The tests look the
// live ops up by the same arrays.
constexpr char kFirst[] = "DebugFirstLiveOps";
constexpr char kSecond[] = "DebugSecondLiveOps";

class DebugFirstLiveOps : public LiveOps<DebugTestConfig<kFirst>> {
public:
    void Dispose() override {}
};
class DebugSecondLiveOps : public LiveOps<DebugTestConfig<kSecond>> {
public:
    void Dispose() override {}
};

// A configuration of a later version each time, so that it replaces the one before.
std::string Window(DateTime start, DateTime end, bool ended = false) {
    // The counter is shared by the tests of this process and is not reset between them, so
    // versions go on rising from one test to the next.
    static int version = 0;
    // HasStarted is true even when start lies in the future. The "not started" row below therefore
    // proves that the flag alone doesn't make a live op count as running.
    engine::Json j = {{"MinLevel", 0},       {"Start", start.ToIsoString()}, {"End", end.ToIsoString()},
                      {"Version", ++version}, {"HasStarted", true},          {"HasEnded", ended}};
    return j.dump();
}

class DebugLiveOpsPopupsTest : public testsupport::PlayerPrefsTest {
protected:
    // The order matters. The clock is installed before anything reads the time, and both live ops
    // are registered before CreateLiveOps builds from the registrations. The two frames at the end
    // let the new components settle before a test opens a popup.
    DebugLiveOpsPopupsTest() : clock(std::make_shared<testsupport::ManualTimeProvider>()) {
        // Noon, 15 January 2024, local time.
        TimeProvider::Install(clock);
        KPlayer::ResetForTests();
        LiveOpsService::RegisterLiveOps<DebugFirstLiveOps>(1);
        LiveOpsService::RegisterLiveOps<DebugSecondLiveOps>(2);
        SystemPopups::RegisterTemplates();
        KPopupPlaceholder::Install();
        DevTools::RegisterPopupTemplates();
        app->world().RegisterScene("ScenePlay", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("ScenePlay");
        auto* object = engine::GameObject::Create("Services");
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<KSingletonePopupController>();
        service = object->AddComponent<LiveOpsService>();
        service->CreateLiveOps();
        Frames(2);
    }
    // Registrations, placeholder, clock and player are reached through static calls and would
    // outlive the fixture, so they are undone here for the next test.
    ~DebugLiveOpsPopupsTest() override {
        LiveOpsService::ResetRegistrationsForTests();
        KPopupPlaceholder::Uninstall();
        TimeProvider::Install(nullptr);
        KPlayer::ResetForTests();
    }
    LiveOps<>* Op(const char* key) const { return service->GetLiveOpsByKey(key); }
    DateTime Now() const { return clock->Now(); }
    // Shows the popup, runs 30 frames and takes whatever is then on top of the stack. The result
    // is null when the stack is empty, when the top has no object yet or when that object has no
    // T.
    template <class T>
    T* Open(PopupType type) {
        manager->ShowPopupNow(type);
        Frames(30);
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // A field that can't be found gives "(missing)" instead of a null dereference, so a renamed
    // field shows up as a readable difference in the comparison.
    static std::string Text(KPopup* popup, const std::string& name) {
        engine::GameObject* object = popup->gameObject().FindChild("Panel/" + name);
        return object ? object->GetComponent<engine::InputField>()->text() : "(missing)";
    }
    static std::string Fields(KPopup* popup) {
        std::string out;
        for (const char* side : {"start", "end"})
            for (const char* part : {"Day", "Month", "Hours", "Minutes"})
                out += Text(popup, std::string(side) + part) + (std::string(part) == "Minutes" ? " " : ".");
        return out;
    }

    std::shared_ptr<testsupport::ManualTimeProvider> clock;
    KSingletonePopupController* manager = nullptr;
    LiveOpsService* service = nullptr;
};

TEST_F(DebugLiveOpsPopupsTest, TheSetterShowsARunningLiveOpsWindowAndOtherwiseNowToTomorrow) {
    ASSERT_NE(Op(kFirst), nullptr);
    // From noon on 15 January this gives 13 January 12:00 and 18 January 07:00. Taking five hours
    // off the end makes its hour differ from that of now, so a field filled from the wrong time
    // would be noticed.
    ASSERT_TRUE(Op(kFirst)->TryLoadConfig(Window(Now().AddDays(-2), Now().AddDays(3).AddHours(-5))));
    auto* popup = Open<PopupSetLiveOpsData>(PopupType::PopupSetLiveOpsData);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->liveOpsDropdown.get()->options(), service->GetLiveOpsKeys());
    EXPECT_EQ(popup->liveOpsDropdown.get()->captionText(), kFirst);
    EXPECT_EQ(Fields(popup), "13.01.12.00 18.01.07.00 ");
    // The second has not started: the fields stay as they were.
    popup->liveOpsDropdown.get()->SetValue(1);
    EXPECT_EQ(Fields(popup), "13.01.12.00 18.01.07.00 ");
    manager->HideAllPopups();
    Frames(2);

    // The live op is ended directly on its configuration, not through a popup. The setter is then
    // opened again, and its fields run from noon on the 15th to noon on the 16th.
    Op(kFirst)->BaseConfig()->EndLiveOps();
    popup = Open<PopupSetLiveOpsData>(PopupType::PopupSetLiveOpsData);
    EXPECT_EQ(Fields(popup), "15.01.12.00 16.01.12.00 ") << "an ended live op: now to tomorrow";

    // These live ops have no test configuration: the registry refuses, the popup stays.
    popup->SetEvent();
    // Thirty frames are also what the ender's test allows for its popup to close, so a popup still
    // open after them has really stayed.
    Frames(30);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupSetLiveOpsData));
    EXPECT_EQ(log.CountContaining("No test run of DebugFirstLiveOps", engine::LogLevel::Error), 1);
}

TEST_F(DebugLiveOpsPopupsTest, TheEnderEndsOnlyALiveOpThatIsRunning) {
    // The windows are built here, before the loop, with rising versions in row order. Each row's
    // configuration can therefore replace the one the previous row left in the same live op. The
    // last row has a window that is still open but is already marked as ended.
    const struct {
        const char* name;
        std::string config;
        bool ends;
    } cases[] = {
        {"running", Window(Now().AddDays(-1), Now().AddDays(1)), true},
        {"not started", Window(Now().AddHours(2), Now().AddDays(1)), false},
        {"over", Window(Now().AddDays(-3), Now().AddDays(-1)), false},
        {"ended", Window(Now().AddDays(-1), Now().AddDays(1), true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveOps<>* op = Op(kSecond);
        ASSERT_TRUE(op->TryLoadConfig(c.config));
        // Taken before the popup acts, so that a refused row can show that neither the end time
        // nor the flag was touched.
        const DateTime endBefore = op->BaseConfig()->End;
        const bool endedBefore = op->BaseConfig()->HasEnded;
        auto* popup = Open<PopupEndLiveOps>(PopupType::PopupEndLiveOps);
        ASSERT_NE(popup, nullptr);
        // The selection changes without telling the dropdown's listeners, so EndEvent must act on
        // the second live op without having been notified of the choice.
        popup->liveOpsDropdown.get()->SetValueWithoutNotify(1);
        ASSERT_EQ(popup->liveOpsDropdown.get()->captionText(), kSecond);
        popup->EndEvent();
        Frames(30);
        if (c.ends) {
            EXPECT_TRUE(op->BaseConfig()->HasEnded);
            // The end moves from a day ahead to the present. The comparison can be exact because
            // the clock stands still until the test advances it.
            EXPECT_EQ(op->BaseConfig()->End, Now());
            EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupEndLiveOps));
        } else {
            EXPECT_EQ(op->BaseConfig()->HasEnded, endedBefore);
            EXPECT_EQ(op->BaseConfig()->End, endBefore);
            EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupEndLiveOps));
        }
        // A refused row leaves its popup open, so it is closed here before the next row opens its
        // own.
        manager->HideAllPopups();
        Frames(2);
        clock->Advance(1);
    }
}

}  // namespace
