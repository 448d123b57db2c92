/*
 * Checks what showing a popup sends to analytics, and what the rating and screenshot popups do
 * when their buttons are pressed. The fixture loads a scene called SceneMap, whose name ends up in
 * the records, and registers a small probe popup under two type names. Shows() turns the sent
 * show_popup records into strings, so that their order, wording and number are compared at once.
 * The two button tests replace the system's URL opener or share sheet with a recording one, and
 * put it back to null at the end because it is static.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "analytics/GoogleAdsEventController.h"
#include "foundation/KLocalization.h"
#include "foundation/UrlOpener.h"
#include "garden/KScreenshot.h"
#include "player/KPlayerPrefs.h"
#include "foundation/KGameSettings.h"
#include "shell/popups/KPopupRate.h"
#include "shell/popups/KPopupScreenshotShare.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupBase.h"
#include "platform/ShareSheet.h"
#include "support/AnalyticsFixture.h"
#include "support/ScopedPlatform.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

namespace {

// Registered for PopupQuests and PopupChapters alike, although popupType() answers PopupQuests for
// both. The records still say PopupChapters where that was shown, so the reported name does not
// come from this method.
class ShowProbe : public PopupBase {
public:
    PopupType popupType() const override { return PopupType::PopupQuests; }
    void OnShow(const Parameters& params) override {
        PopupBase::OnShow(params);
        // Thrown after the base class has done its part, so the failure strikes a popup that is
        // already partly shown.
        if (fail) throw std::runtime_error("no art");
    }
    // Static because the controller creates the popup and calls OnShow within the same call; a
    // test never holds the instance early enough to set a member. The destructor resets it for the
    // next test.
    static inline bool fail = false;
};

class PopupShowEventTest : public testsupport::AnalyticsTest {
protected:
    PopupShowEventTest() {
        for (const char* name : {"PopupQuests", "PopupChapters"})
            engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<ShowProbe>(); });
        KLocalization::SetTexts("EN", {{"share", "Share"}, {"rate_button", "Rate"}});
        engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("SceneMap");
        Frames(1);
        auto* object = engine::GameObject::Create("PopupController");
        // Keeps the controller alive if a scene is loaded later; an ordinary object would go with
        // its scene.
        engine::GameObject::DontDestroyOnLoad(object);
        manager = object->AddComponent<Manager>();
    }
    ~PopupShowEventTest() override {
        ShowProbe::fail = false;
        KLocalization::SetTexts("EN", {});
        engine::Templates::Unregister("PopupQuests");
        engine::Templates::Unregister("PopupChapters");
    }
    // Gives one "screen popup action" string for each record. A missing field becomes an empty
    // string, so it appears as a difference in the comparison and not as an exception.
    std::vector<std::string> Shows() const {
        std::vector<std::string> out;
        for (const auto& r : SentRecords("show_popup"))
            out.push_back(r.data.value("screen", "") + " " + r.data.value("popup", "") + " " + r.data.value("action", ""));
        return out;
    }
    Manager* manager = nullptr;
};

}  // namespace

TEST_F(PopupShowEventTest, EveryPopupShownIsReportedWithTheWayItCameUp) {
    manager->ShowPopupLater(PopupType::PopupQuests);   // empty stack: shown now
    manager->ShowPopupLater(PopupType::PopupChapters);  // waits: nothing yet
    manager->ShowPopupNow(PopupType::PopupQuests);     // already shown: nothing
    manager->HidePopup();                              // the waiting one comes up
    manager->ShowPopupOver(PopupType::PopupQuests);
    manager->ShowPopupNow(PopupType::PopupTribeComingSoon);  // no template: nothing shown
    // Six calls leave three records, one for each way of coming up. The waiting popup is reported
    // when it appears, not when it was asked for.
    EXPECT_EQ(Shows(), (std::vector<std::string>{
                           "SceneMap PopupQuests Shown Now, usually after button click or some transaction",
                           "SceneMap PopupChapters Shown After previous popup is closed",
                           "SceneMap PopupQuests Shown over other popups, usually by click or tutorial"}));
}

TEST_F(PopupShowEventTest, AFailedPopupIsReportedToCrashReportingOnlyAndTheOneBelowComesBack) {
    manager->ShowPopupNow(PopupType::PopupChapters);
    // Set only now, so that PopupChapters opens normally and only the popup above it fails.
    ShowProbe::fail = true;
    manager->ShowPopupNow(PopupType::PopupQuests);
    ShowProbe::fail = false;
    // The failed one is not reported; the one below is, as it comes back.
    EXPECT_EQ(Shows(), (std::vector<std::string>{
                           "SceneMap PopupChapters Shown Now, usually after button click or some transaction",
                           "SceneMap PopupChapters Shown After previous popup is closed"}));
    EXPECT_EQ(log.CountContaining("Failed to instantiate popup ShowProbe: no art"), 1);
    ASSERT_EQ(manager->popupStack.Count(), 1);
    EXPECT_EQ(manager->popupStack.Top()->type, PopupType::PopupChapters);
    EXPECT_EQ(manager->popupStack.Top()->state, Manager::PopupState::ACTIVE);
    // Being ACTIVE on the stack is not enough: the object was switched off for the failed popup
    // and has to be switched on again.
    EXPECT_TRUE(manager->popupStack.Top()->popupObject->activeSelf());
}

TEST_F(PopupShowEventTest, RatingReportsItsButtonsInOrderOpensTheStoreAndRemembersIt) {
    std::vector<std::string> opened;
    // Stands in for the system, so no browser opens. It refers to a local vector and therefore has
    // to be removed before the test ends.
    UrlOpener::SetSystemOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    KPopupRate::RegisterTemplate();
    manager->ShowPopupNow(PopupType::PopupRate);
    auto* rate = manager->popupStack.Top()->popupObject->GetComponent<KPopupRate>();
    ASSERT_NE(rate, nullptr);
    rate->noThanksButton->onClick.Invoke();
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_FALSE(KPlayerPrefs::GetGameRated());

    // Drops the calls made by the first round, so that the single click counted below is the one
    // on the rate button.
    calls.clear();
    manager->ShowPopupNow(PopupType::PopupRate);
    // Fetched again because the earlier pointer belongs to the popup that was closed by the first
    // button.
    rate = manager->popupStack.Top()->popupObject->GetComponent<KPopupRate>();
    rate->rateButton->onClick.Invoke();
    const auto clicks = CallsOf("EvRatePopupClicked");
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_NE(clicks[0].dictionary.Find("buttonClicked"), nullptr);
    // ValueText puts quotes around a string value, hence the escaped quotes in the expected text.
    EXPECT_EQ(AnalyticsParameters::ValueText(*clicks[0].dictionary.Find("buttonClicked")), "\"rate\"");
    const auto userState = SentRecords("user_state");
    const auto rated = SentRecords("rateit_clicked");
    ASSERT_EQ(userState.size(), 1u);
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_EQ(userState[0].data["trigger"], "RateIt");
    // The shared group_id ties together the two records that came from one click.
    EXPECT_EQ(userState[0].data["group_id"], rated[0].data["group_id"]);
    EXPECT_EQ(rated[0].data["group_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(opened, std::vector<std::string>{KGameSettings::GameStoreUrl()});
    EXPECT_TRUE(KPlayerPrefs::GetGameRated());
    // No frames have run since the click: rating closes the popup at once, whereas the other
    // button was given 30 frames.
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    UrlOpener::SetSystemOpener(nullptr);
    engine::Templates::Unregister("PopupRate");
}

TEST_F(PopupShowEventTest, TheScreenshotShareCutsItsPictureReportsAndWritesTheFile) {
    KScreenshot::finalScreenshot = engine::Texture2D::Create(600, 700, "garden");
    KPopupScreenshotShare::RegisterTemplate();
    calls.clear();
    manager->ShowPopupNow(PopupType::PopupScreenshotShare, {true});
    // If the popup did not open, the last log entry says why. The check for an empty log is needed
    // because back() on an empty list is undefined.
    ASSERT_EQ(manager->popupStack.Count(), 1) << (log.Entries().empty() ? "" : log.Entries().back().message);
    auto* share = manager->popupStack.Top()->popupObject->GetComponent<KPopupScreenshotShare>();
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isAutomatic);
    EXPECT_EQ(share->gameObject().transform().localPosition().z, -100);
    const auto& sprite = share->screenshot->sprite();
    ASSERT_NE(sprite, nullptr);
    // The source is 600 by 700, so a square of 512 fits both ways. It is cut from the origin, not
    // from the middle.
    EXPECT_EQ(sprite->rect().width, 512);
    EXPECT_EQ(sprite->rect().height, 512);
    EXPECT_EQ(sprite->rect().x, 0);
    EXPECT_EQ(sprite->rect().y, 0);

    auto sheet = std::make_unique<platform::RecordingShareSheet>();
    // Ownership moves to the platform on the next line, so a plain pointer is kept to read what
    // was shared. It must not be used once the sheet is replaced.
    platform::RecordingShareSheet* shared = sheet.get();
    platform::InstallShareSheet(std::move(sheet));
    share->shareButton->onClick.Invoke();
    EXPECT_EQ(GoogleAdsEventController::Count(GoogleAdsEvent::UAShareGarden), 1);
    EXPECT_TRUE(std::filesystem::exists(KScreenshot::SharePath()));
    EXPECT_TRUE(shared->shared.empty()) << "the desktop has no share sheet";
    {
        // The platform is changed for this block only. Sharing the same file now reaches the
        // sheet, which the click on the desktop did not.
        testsupport::ScopedPlatform phone(PlatformInfo::Platform::IOS);
        EXPECT_TRUE(KScreenshot::Share());
        EXPECT_EQ(shared->shared, std::vector<std::string>{KScreenshot::SharePath()});
    }
    platform::InstallShareSheet(nullptr);
    // One entry for the popup's opening and one for the click. The direct call to Share() in the
    // block above adds no third.
    EXPECT_EQ(Operations(), (std::vector<std::string>{"EvGardenScreenshot", "EvGardenShare"}));
    Frames(30);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    KScreenshot::finalScreenshot = nullptr;
    engine::Templates::Unregister("PopupScreenshotShare");
}
