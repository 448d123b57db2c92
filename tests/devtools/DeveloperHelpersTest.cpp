// The small developer helpers: the title screen's named button, the memory button, the remote
// configurations' check, the font check list's line and the notification test hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/DebugButtonHandler.h"
#include "devtools/FontCheckerItem.h"
#include "devtools/IntegrationTest.h"
#include "devtools/KMemUtility.h"
#include "devtools/KUtilityNotificationTest.h"
#include "engine/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ABTestingController.h"
#include "foundation/PlatformInfo.h"
#include "integrations/KLocalNotificationManager.h"
#include "platform/FakeRemoteSettings.h"
#include "shell/startup/KScenePlay.h"
#include "support/EngineFixture.h"

namespace {

// Checks small developer helpers one at a time, by building the few objects each needs and running
// a frame so that it can start. What the helpers depend on is global: the development build flag,
// the remote settings, the test variables and the notification manager. Tests replace these with
// known values and must put them back, which the guard here does for the build flag when its scope
// ends.
struct DevelopmentBuild {
    explicit DevelopmentBuild(bool on) { PlatformInfo::SetDevelopmentBuildForTests(on); }
    // nullopt takes the forced value away rather than forcing false, so later tests see the
    // platform's own answer.
    ~DevelopmentBuild() { PlatformInfo::SetDevelopmentBuildForTests(std::nullopt); }
};

class DeveloperHelpersTest : public testsupport::EngineTest {};

TEST_F(DeveloperHelpersTest, TheNamedButtonCallsTheTitlesOperationOnlyByAKnownName) {
    // The third row has a known name but no title to call, and the last has no name at all;
    // neither may move the buttons.
    const struct {
        const char* message;
        bool title;  // a title screen is in the scene
        bool moved;
    } cases[] = {{"MidButtonsPosition", true, true},
                 {"Explode", true, false},
                 {"MidButtonsPosition", false, false},
                 {"", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + (c.title ? " with a title" : " without a title"));
        auto* root = engine::DefaultControls::CreateCanvas("Root");
        auto* mid = engine::DefaultControls::CreateImage(root, "MidButtons", {10, 10}, engine::Color::White());
        auto* midRt = mid->GetComponent<engine::RectTransform>();
        // The title component is added only in the rows that ask for it, and its midButtons handle
        // is what the operation moves.
        if (c.title) root->AddComponent<KScenePlay>()->midButtons = midRt->handle<engine::RectTransform>();
        auto* buttonObject = engine::DefaultControls::CreateButton(root, "DebugButton", "Debug");
        auto* button = buttonObject->GetComponent<engine::Button>();
        int ownClicks = 0;
        // Counts the clicks that still reach a listener added before the handler, which shows
        // whether the handler took the button over.
        button->onClick.AddListener([&] { ++ownClicks; });
        auto* handler = buttonObject->AddComponent<DebugButtonHandler>();
        // Both fields are filled before the first frame, when the handler reads them to connect
        // itself to the button.
        handler->button = button->handle<engine::Button>();
        handler->message = c.message;
        Frames(1);
        button->Press();
        const engine::Vector2 at = midRt->anchoredPosition();
        // Position is the only sign that the operation ran, so it is compared with the title's own
        // constant. In the rows that expect no move it must differ from it.
        EXPECT_EQ(at.x == KScenePlay::kMidButtonsNotAccepted.x && at.y == KScenePlay::kMidButtonsNotAccepted.y, c.moved);
        // A named button replaces the button's own handlers.
        EXPECT_EQ(ownClicks, std::string(c.message).empty() ? 1 : 0);
        // Removed before the next row, or the title of the first row would still be there for the
        // row that needs none.
        engine::GameObject::Destroy(root);
        Frames(1);
    }
}

TEST_F(DeveloperHelpersTest, TheMemoryButtonIsADevelopmentToolThatFreesUnusedTextures) {
    for (bool development : {true, false}) {
        // Lives for one pass of the loop and is set before the component starts, as that is when
        // the button decides whether to stay active.
        DevelopmentBuild build(development);
        auto* object = engine::DefaultControls::CreateButton(nullptr, "CleanMem", "Clean");
        auto* utility = object->AddComponent<KMemUtility>();
        utility->cleanMem = object->GetComponent<engine::Button>()->handle<engine::Button>();
        Frames(1);
        EXPECT_EQ(object->activeSelf(), development);
        engine::GameObject::Destroy(object);
        Frames(1);
    }
    // The guards of the loop are gone by now, so the second half needs its own.
    DevelopmentBuild build(true);
    auto* object = engine::DefaultControls::CreateButton(nullptr, "CleanMem", "Clean");
    auto* utility = object->AddComponent<KMemUtility>();
    utility->cleanMem = object->GetComponent<engine::Button>()->handle<engine::Button>();
    Frames(1);
    // Kept as a weak pointer, so the test itself doesn't hold the texture and the cache is its
    // only owner.
    std::weak_ptr<engine::Texture2D> unused = engine::Texture2D::Load("Resources/Sprites/RewardIcons/ChakraCharge");
    std::shared_ptr<engine::Texture2D> used = engine::Texture2D::Load("Resources/Sprites/RewardIcons/InfiniteMineField");
    // Without this check the expiry after the press would prove nothing, since the texture might
    // never have been kept.
    ASSERT_FALSE(unused.expired()) << "kept by the cache";
    ASSERT_NE(used, nullptr);
    object->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(unused.expired());
    // The shared pointer held by the test is what counts as use here.
    EXPECT_GT(used->width(), 0) << "what is in use stays";
}

TEST_F(DeveloperHelpersTest, TheIntegrationLogNamesBothRemoteConfigurations) {
    auto settings = std::make_unique<platform::FakeRemoteSettings>();
    // Taken before the move; it stays usable until the settings are replaced at the end of the
    // test.
    platform::FakeRemoteSettings* fake = settings.get();
    platform::InstallRemoteSettings(std::move(settings));
    ABTestingController::ResetForTests();
    // Stored with a capital and expected in small letters, so the log writes its own word for a
    // match and doesn't copy the value.
    ABTestingController::RemoteVars()[std::string(ABTestingVariableName(ABTestingVariable::IntegrationTest))] = "Works";
    // Nothing has been fetched yet, so the second line reports a failure while the first already
    // works: the two sources are judged separately.
    EXPECT_EQ(Testing::IntegrationTest::GetIntegrationTestLog(),
              "Mobile backend remote config: works\nEngine remote settings: Doesn't work");
    // Setting the server's values changes nothing by itself; they count only after the fetch
    // below. Unlike the first line, the second then shows the value as received.
    fake->serverValues = {{"IntegrationTest", "reached"}};
    fake->FetchConfigs({}, {});
    EXPECT_EQ(Testing::IntegrationTest::GetIntegrationTestLog(),
              "Mobile backend remote config: works\nEngine remote settings: reached");
    ABTestingController::ResetForTests();
    platform::InstallRemoteSettings(nullptr);
}

TEST_F(DeveloperHelpersTest, AFontCheckLineShowsItsKeyAndItsTranslationInGreen) {
    auto* object = engine::DefaultControls::CreateText(nullptr, "Item", "", 20);
    // Switched off first, so that the active state checked after Init can only come from Init.
    object->SetActive(false);
    auto* item = object->AddComponent<FontCheckerItem>();
    item->languageText = object->GetComponent<engine::Text>()->handle<engine::Text>();
    item->Init("play", "Jouer");
    // The colour tag stands after the key, so the key keeps the text's own colour.
    EXPECT_EQ(item->languageText.get()->text(), "play,    <color=#C8FF70>Jouer");
    EXPECT_EQ(object->name(), "play");
    EXPECT_TRUE(object->activeSelf());
    item->Activate(false);
    EXPECT_FALSE(object->activeSelf());
}

// Stands in for the platform's notifications and notes each request instead of scheduling it.
struct RecordingNotifications : LocalNotification::INotificationManager {
    struct Scheduled {
        std::string body, title;
        int delay, id;
    };
    // Belongs to the test, because the recorder is handed over to the manager and the entries must
    // be readable from outside it.
    std::vector<Scheduled>* scheduled;
    explicit RecordingNotifications(std::vector<Scheduled>* s) : scheduled(s) {}
    void SetNotification(const std::string& body, int delay, const std::string& title, int id) override {
        // The struct holds the title second while the call passes the delay there, so the values
        // are put in the struct's order by hand.
        scheduled->push_back({body, title, delay, id});
    }
    void CancelAllNotification() override {}
};

TEST_F(DeveloperHelpersTest, TheNotificationHookSchedulesThroughTheWrapperInDevelopmentBuildsOnly) {
    // Declared before the recorder is installed and still alive at the reset below, so the
    // recorder's pointer stays valid for as long as it is in use.
    std::vector<RecordingNotifications::Scheduled> scheduled;
    LocalNotification::KLocalNotificationManager::SetManagerForTests(std::make_unique<RecordingNotifications>(&scheduled));
    {
        // A block of its own ends this guard before the next one is made; if both lived to the end
        // of the test, their settings would overlap.
        DevelopmentBuild build(false);
        KUtilityNotificationTest* test = KUtilityNotificationTest::Create();
        Frames(1);
        EXPECT_FALSE(test->gameObject().activeSelf());
    }
    DevelopmentBuild build(true);
    KUtilityNotificationTest* test = KUtilityNotificationTest::Create();
    Frames(1);
    EXPECT_TRUE(test->gameObject().activeSelf());
    test->TestLocalNotification();
    // Fatal, because the checks below read element 0. It also shows that the inactive helper of
    // the other build scheduled nothing.
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].body, "test liora");
    EXPECT_EQ(scheduled[0].title, "Liora's quest");
    EXPECT_EQ(scheduled[0].delay, 10);
    EXPECT_EQ(scheduled[0].id, 11);
    // Drops the recorder while the vector it writes to still exists.
    LocalNotification::KLocalNotificationManager::ResetForTests();
}

}  // namespace
