// What's new, the update prompts and the forced update: their configurations from the remote
// settings, who is asked, the rewards once, and the popups.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/UrlOpener.h"
#include "foundation/VersionInfo.h"
#include "platform/ConnectivityProbe.h"
#include "platform/FakeConnectivityProbe.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/ForcedUpdate.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KPopupUpdateGame.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupUpdateGameV2.h"
#include "shell/popups/PopupWhatsNew.h"
#include "shell/popups/PopupWhatsNewUpdateGame.h"
#include "shell/popups/SystemPopups.h"
#include "shell/popups/WhatsNewController.h"
#include "support/AnalyticsFixture.h"
#include "support/PopupFixture.h"
#include "support/RecordingBackendTransport.h"
#include "support/ScopedPlatform.h"
#include "SourceDirs.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

namespace {

// The configurations that turn on age are built as offsets from this number, so a target of
// kRunning + 10 stays newer and a bound of kRunning - 10 stays older whatever version the build
// carries.
const int32_t kRunning = VersionInfo::Current().ToInt();

// Returns two members of a JSON object without the braces, so the caller supplies the braces and
// any comma before it. Rewards("[]") gives "giveReward": true, "rewards": [] and is joined into a
// larger configuration.
std::string Rewards(const std::string& list) {
    return R"("giveReward": true, "rewards": )" + list;
}

class UpdatePopupsTest : public testsupport::PopupTest {
protected:
    // Both controllers keep static state for the whole process, so they are reset before each test
    // as well as after it. The skins are merged into the assets folder, and skip_existing lets the
    // copy run again over files already there instead of failing.
    UpdatePopupsTest() {
        std::filesystem::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Skins",
                              engine::Paths::AssetsFolder() + "/Resources/Skins",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        KPopupPlaceholder::Install();  // the reward popup is not built yet
        ForcedUpdate::ResetForTests();
        WhatsNewController::ResetForTests();
        KPlayer::ClearCachedSkin();
        parent = engine::DefaultControls::CreateCanvas("Title");
    }
    // The app is released before the controllers are reset, and all of this runs ahead of the base
    // fixture's own destructor. The settings are static too: a configuration text left here, or
    // the closeable flag left true by the last pass of a loop, would reach the next test.
    ~UpdatePopupsTest() override {
        app.reset();
        ForcedUpdate::ResetForTests();
        WhatsNewController::ResetForTests();
        KGameSettings::forceUpdateAndroidJSON().clear();
        KGameSettings::whatsNewAndroidJSON().clear();
        KGameSettings::forceUpdateCloseable = false;
    }
    // The text is stored before the reset, so the instance fetched afterwards cannot be working
    // from an earlier configuration. Callers take the reference anew for each text.
    ForcedUpdate& Forced(const std::string& json) {
        KGameSettings::forceUpdateAndroidJSON() = json;
        ForcedUpdate::ResetForTests();
        return ForcedUpdate::Instance();
    }
    // Finds a button anywhere below the title canvas, or null when there is none, which is how the
    // tests state that no button was made. It cannot tell two buttons apart, so a test that makes
    // several has to remove the old one first.
    engine::Button* WhatsNewButton() const { return parent->GetComponentInChildren<engine::Button>(); }
    // The edition of `version` on Android, with the backend's list answered.
    void Edition(int32_t version, const std::string& extra, std::optional<std::vector<int32_t>> backendList) {
        // `extra` has to bring its own leading comma: version 3 with the extra text ,
        // "killSwitch": true becomes {"configVersion": 3, "killSwitch": true}. A nullopt list
        // skips Init altogether, which is the state before the backend answers; an empty vector is
        // an answer that lists no versions.
        KGameSettings::whatsNewAndroidJSON() = R"({"configVersion": )" + std::to_string(version) + extra + "}";
        if (backendList) WhatsNewController::Init(WhatsNewData{*backendList}, true);
    }

    // As a member this is set before the constructor's body runs and undone only after the
    // destructor's body, so setup and teardown see Android too. Tests that need another platform
    // put a second one over it in a narrower scope.
    testsupport::ScopedPlatform android{PlatformInfo::Platform::Android};
    engine::GameObject* parent = nullptr;
};

// ---- Forced update ------------------------------------------------------------------------------

TEST_F(UpdatePopupsTest, TheForcedUpdateAsksTheVersionsInItsBoundsForAHigherTarget) {
    // Taking the running version as 100, the first row has bounds 100 to 100 and target 110: the
    // bounds are inclusive, so it is asked. The second changes only the target to 100, which is
    // not higher. The last two have a higher target but ranges of 110 to 120 and 80 to 90, which
    // leave 100 out.
    const struct {
        const char* name;
        int32_t minimum, maximum, target;
        bool asked;
    } cases[] = {
        {"both bounds the running version, target above", kRunning, kRunning, kRunning + 10, true},
        {"target equal to the running version", kRunning, kRunning, kRunning, false},
        {"below the lower bound", kRunning + 10, kRunning + 20, kRunning + 30, false},
        {"above the upper bound", kRunning - 20, kRunning - 10, kRunning + 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ForcedUpdate& forced = Forced(R"({"minimumFromVersion": )" + std::to_string(c.minimum) +
                                      R"(, "maximumFromVersion": )" + std::to_string(c.maximum) +
                                      R"(, "targetVersion": )" + std::to_string(c.target) + "}");
        EXPECT_EQ(forced.ShouldShowPopup(), c.asked);
        forced.CheckForcedUpdate();
        EXPECT_EQ(manager->IsPopupOpened(PopupType::PopupUpdateGameV2), c.asked);
        // The first row opens a popup and the later rows expect none, so it has to be gone before
        // the next pass.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(UpdatePopupsTest, WithoutRemoteSettingsNoUpdatePromptOpens) {
    // The built-in minimum of the older prompt stands until remote settings arrive.
    EXPECT_GT(kRunning, 3051121);
    EXPECT_GE(kRunning, KGameSettings::newForceUpdateVersion);
    // Text that parses is not enough: [1] and null are well-formed JSON but not objects, and they
    // must leave the configuration invalid just as unparsable text does.
    for (const char* text : {"", "not json", "[1]", "null"}) {
        SCOPED_TRACE(text);
        ForcedUpdate& forced = Forced(text);
        EXPECT_FALSE(forced.gotValidConfig);
        forced.CheckForcedUpdate();
        EXPECT_FALSE(manager->IsAnyPopupOpened());
    }
}

TEST_F(UpdatePopupsTest, ARewardListIsValidOnlyWhenEveryEntryIsARealReward) {
    // The "amount 0" and "a null entry" rows begin with a good booster, so they show that one bad
    // entry rejects the whole list instead of being skipped. The last row has a good list and
    // fails on giveReward alone.
    const struct {
        const char* name;
        std::string rewards;
        bool valid;
    } cases[] = {
        {"one booster", Rewards(R"([{"type": 2, "amount": 3}])"), true},
        {"a timed kind", Rewards(R"([{"type": 20020, "amount": 30}])"), true},
        {"amount 0", Rewards(R"([{"type": 2, "amount": 3}, {"type": 64, "amount": 0}])"), false},
        {"kind 0", Rewards(R"([{"type": 0, "amount": 3}])"), false},
        {"undefined kind 8", Rewards(R"([{"type": 8, "amount": 3}])"), false},
        {"undefined kind 99999", Rewards(R"([{"type": 99999, "amount": 3}])"), false},
        {"a null entry", Rewards(R"([{"type": 2, "amount": 3}, null])"), false},
        {"an empty list", Rewards("[]"), false},
        {"no reward given", R"("giveReward": false, "rewards": [{"type": 2, "amount": 3}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Forced("{" + c.rewards + "}").RewardsExistAndValid(), c.valid);
        Edition(kRunning, ", " + c.rewards, std::nullopt);
        // Unlike the forced update, this controller is not reset between rows, so the new text has
        // to be read explicitly before the rewards are judged.
        WhatsNewController::Instance().GetConfigData();
        EXPECT_EQ(WhatsNewController::Instance().RewardsExistAndValid(), c.valid);
    }
    // Never on the web build.
    testsupport::ScopedPlatform web{PlatformInfo::Platform::Web};
    // The web build reads its own setting. The configuration is checked to be valid first, so the
    // refusal that follows comes from the platform and not from a text that failed to parse.
    KGameSettings::whatsNewWebglJSON() = R"({"configVersion": 1, )" + Rewards(R"([{"type": 2, "amount": 3}])") + "}";
    WhatsNewController::Instance().GetConfigData();
    EXPECT_TRUE(WhatsNewController::gotValidConfig);
    EXPECT_FALSE(WhatsNewController::Instance().RewardsExistAndValid());
    // The fixture's destructor clears only the Android texts, so this one is cleared here.
    KGameSettings::whatsNewWebglJSON().clear();
}

TEST_F(UpdatePopupsTest, TheUpdateRewardIsGivenOnceOnTheFirstStartOfANewerVersion) {
    // The range from 0 to the running version includes this build and the target is ten above it,
    // so the prompt opens; the reward list is what makes its present visible.
    const std::string shown = R"({"minimumFromVersion": 0, "maximumFromVersion": )" + std::to_string(kRunning) +
                              R"(, "targetVersion": )" + std::to_string(kRunning + 10) + ", " +
                              Rewards(R"([{"type": 2, "amount": 3}])") + "}";
    // The older version shows the popup with its present and remembers itself.
    Forced(shown).CheckForcedUpdate();
    auto* popup = Top<PopupUpdateGameV2>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->present->activeSelf());
    EXPECT_EQ(KPlayerPrefs::GetBeforeForcedUpdateVersion(), kRunning);
    manager->HideAllPopups();
    Frames(1);

    // The same version again: no reward.
    const int32_t before = KPlayer::GetPlayerBoostersNumber(2);
    // The marker equals the running version at this point, so no update has happened and nothing
    // is owed.
    EXPECT_FALSE(Forced(shown).ShouldGetRewardAfterFUpdate());

    // The newer version starts: the reward once, and the marker back to nothing pending.
    KPlayerPrefs::SetBeforeForceUpdateVersion(kRunning - 10);
    // With both bounds and the target at 0 the running version is not asked to update again, which
    // leaves the reward as the only thing this check can open.
    const std::string updated = R"({"minimumFromVersion": 0, "maximumFromVersion": 0, "targetVersion": 0, )" +
                                Rewards(R"([{"type": 2, "amount": 3}])") + "}";
    Forced(updated).CheckForcedUpdate();
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), before + 3);
    EXPECT_EQ(KPlayerPrefs::GetBeforeForcedUpdateVersion(), ForcedUpdate::kNoVersionPending);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    const auto top = manager->popupStack.Top();
    ASSERT_EQ(top->param.size(), 3u);
    // std::any_cast needs the exact stored type, so the parameter must be put in as a std::string;
    // a string literal stored as const char* would throw here.
    EXPECT_EQ(std::any_cast<std::string>(top->param[2]), "fupdate_thank_you_for_updating");
    EXPECT_FALSE(std::any_cast<bool>(top->param[1]));
    manager->HideAllPopups();

    // The marker now says that nothing is pending, so the same configuration pays nothing the
    // second time and the booster count stays at before + 3.
    Forced(updated).CheckForcedUpdate();
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(2), before + 3);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(UpdatePopupsTest, TheForcedUpdateClosesOnlyWhenItsConfigurationSaysSo) {
    for (const bool closeable : {false, true}) {
        SCOPED_TRACE(closeable);
        const std::string json = R"({"minimumFromVersion": 0, "maximumFromVersion": )" + std::to_string(kRunning) +
                                 R"(, "targetVersion": )" + std::to_string(kRunning + 10) +
                                 R"(, "popupType": 2, "canBeClosed": )" + (closeable ? "true" : "false") + "}";
        // No rewards are configured, so the popup shows its plain texts and keeps the present
        // hidden.
        Forced(json).CheckForcedUpdate();
        auto* popup = Top<PopupUpdateGameV2>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text(), "fupdate_we_fixed_some_issues");
        EXPECT_EQ(popup->desc->text(), "fupdate_we_solved_some_issues");
        EXPECT_FALSE(popup->present->activeSelf());
        EXPECT_EQ(popup->closeButton->gameObject().activeSelf(), closeable);
        // Going to the store must not close the popup, because the closing attempts below need it
        // still open.
        popup->okButton->onClick.Invoke();
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), KGameSettings::GameStoreUrl());
        EXPECT_EQ(opened.back(), "market://details?id=com.marbleshooter.game");
        popup->closeButton->onClick.Invoke();  // what a fader tap does
        manager->BackButtonClicked();
        // In the first pass the close button is inactive, yet its handler was invoked directly, so
        // the handler itself has to refuse, and the back button likewise. Thirty frames give a
        // closing popup time to go, so a popup still open afterwards really has stayed.
        Frames(30);
        EXPECT_EQ(manager->IsAnyPopupOpened(), !closeable);
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(UpdatePopupsTest, TheForcedUpdatePopupWithoutAConfigurationTakesItselfOut) {
    Forced("");
    // Shown directly, without CheckForcedUpdate, so the popup meets the missing configuration by
    // itself. It counts as open at first and has to be gone within two frames.
    manager->ShowPopupNow(PopupType::PopupUpdateGameV2);
    EXPECT_TRUE(manager->IsAnyPopupOpened());
    Frames(2);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(UpdatePopupsTest, TheOlderPromptClosesOnlyWhenTheRemoteSettingAllowsIt) {
    for (const bool closeable : {false, true}) {
        SCOPED_TRACE(closeable);
        // This prompt takes its permission from a plain setting and not from the JSON
        // configuration, and the setting has to be in place before the popup is shown.
        KGameSettings::forceUpdateCloseable = closeable;
        manager->ShowPopupNow(PopupType::PopupUpdateGame, {}, true);
        auto* popup = Top<KPopupUpdateGame>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text(), "pop_update_title");
        EXPECT_EQ(popup->gameObject().transform().localPosition().z, -100);
        EXPECT_EQ(popup->closeButton->gameObject().activeSelf(), closeable);
        popup->okPopupButton->onClick.Invoke();
        EXPECT_EQ(opened.back(), KGameSettings::GameStoreUrl());
        // Invoked even when the button is hidden, so the handler is tested as well as the button's
        // visibility.
        popup->closeButton->onClick.Invoke();
        manager->BackButtonClicked();
        Frames(30);
        EXPECT_EQ(manager->IsAnyPopupOpened(), !closeable);
        manager->HideAllPopups();
        Frames(1);
    }
}

// ---- What's new ---------------------------------------------------------------------------------

TEST_F(UpdatePopupsTest, TheKillSwitchShowsNothingEvenWithAReward) {
    // Everything else favours showing: the edition matches the running version, it has a valid
    // reward, and the backend has answered that nothing was collected. Only the kill switch can
    // account for the empty title.
    Edition(kRunning, R"(, "killSwitch": true, )" + Rewards(R"([{"type": 2, "amount": 3}])"), std::vector<int32_t>{});
    WhatsNewController::Instance().CheckShowWhatsNew(parent);
    EXPECT_EQ(WhatsNewButton(), nullptr);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
}

TEST_F(UpdatePopupsTest, OnTheDesktopAndWithBrokenTextsThereIsNoButton) {
    {
        // The configuration is a good one, so the missing button is due to the platform. The scope
        // ends with this block, and the broken texts below are tried on Android again.
        testsupport::ScopedPlatform desktop{PlatformInfo::Platform::Desktop};
        Edition(kRunning, "", std::vector<int32_t>{});
        WhatsNewController::Instance().CheckShowWhatsNew(parent);
        EXPECT_EQ(WhatsNewButton(), nullptr);
    }
    for (const char* text : {"{broken", "[]", "\"text\""}) {
        KGameSettings::whatsNewAndroidJSON() = text;
        WhatsNewController::Instance().CheckShowWhatsNew(parent);
        EXPECT_EQ(WhatsNewButton(), nullptr) << text;
        EXPECT_FALSE(WhatsNewController::gotValidConfig);
    }
}

TEST_F(UpdatePopupsTest, AnEditionIsShownByItselfOnceWithItsReward) {
    // The reward's type number and the booster's index need not agree: type 1024 below raises
    // booster 4, while type 2 in the tests above raises booster 2.
    const int32_t before = KPlayer::GetPlayerBoostersNumber(4);
    testsupport::RecordingBackendTransport transport;
    // The backend lists only version 7, so the running edition counts as not yet collected and may
    // open by itself.
    Edition(kRunning, ", " + Rewards(R"([{"type": 1024, "amount": 1}])"), std::vector<int32_t>{7});
    WhatsNewController::Instance().CheckShowWhatsNew(parent);
    ASSERT_NE(WhatsNewButton(), nullptr);
    auto* popup = Top<PopupWhatsNew>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->closeButtonPresent->activeSelf());
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(4), before + 1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    const auto reports = CallsOf("WhatsNewPopupOpen");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(std::get<bool>(*reports[0].dictionary.Find("manual")));
    EXPECT_TRUE(std::get<bool>(*reports[0].dictionary.Find("withReward")));
    // The edition joins the player's list, on the device and on the backend.
    const std::string expected = R"({"collectedVersions":[7,)" + std::to_string(kRunning) + "]}";
    EXPECT_EQ(KPlayerPrefs::GetWhatsNewVersions(), expected);
    // The attribution start-up asks for the player's first-device id meanwhile.
    std::vector<KDBWebService::Request> saves;
    // That request goes through the same transport, so it is filtered out before the saves are
    // counted; exactly one save must remain, carrying the same text as the device copy.
    for (const auto& request : transport.requests)
        if (request.wwwMethod != "GetUserGuidMultiKey") saves.push_back(request);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].wwwMethod, "SetWhatsNewData");
    EXPECT_EQ(saves[0].dataToSend["whatsNewData"], expected);
    manager->HideAllPopups();

    // The next title visit of the process, and a new process: not again.
    WhatsNewController::Instance().CheckShowWhatsNew(parent);
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    // Clearing the flag imitates a new process. The backend now lists the edition, so it is the
    // list and not the flag that keeps the popup shut.
    WhatsNewController::allreadyCheckedOneTime = false;
    WhatsNewController::Init(WhatsNewData{std::vector<int32_t>{7, kRunning}}, true);
    WhatsNewController::Instance().CheckAutoShowPopup();
    EXPECT_FALSE(manager->IsAnyPopupOpened());
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(4), before + 1);
}

TEST_F(UpdatePopupsTest, AnEditionTheBackendListsIsMergedIntoTheDeviceCopyAndNotShown) {
    testsupport::RecordingBackendTransport transport;
    // The device holds the same two versions as the backend in the opposite order. Order makes no
    // difference, so nothing is merged and no request is sent.
    KPlayerPrefs::SetWhatsNewVersions(R"({"collectedVersions":[)" + std::to_string(kRunning) + ",5]}");
    Edition(kRunning, "", std::vector<int32_t>{5, kRunning});
    WhatsNewController::Instance().GetConfigData();
    EXPECT_FALSE(WhatsNewController::Instance().ShouldAutoShowGiveRewardPopup()) << "the same lists";
    EXPECT_TRUE(transport.requests.empty());

    // Now each side knows a version the other lacks: 5 on the device and the running one on the
    // backend. The merged list keeps the device's entry first, gives [5, running], and goes to
    // both places with a single request.
    KPlayerPrefs::SetWhatsNewVersions(R"({"collectedVersions":[5]})");
    Edition(kRunning, "", std::vector<int32_t>{kRunning});
    EXPECT_FALSE(WhatsNewController::Instance().ShouldAutoShowGiveRewardPopup());
    const std::string merged = R"({"collectedVersions":[5,)" + std::to_string(kRunning) + "]}";
    EXPECT_EQ(KPlayerPrefs::GetWhatsNewVersions(), merged);
    ASSERT_EQ(transport.requests.size(), 1u);
    EXPECT_EQ(transport.requests[0].dataToSend["whatsNewData"], merged);
}

TEST_F(UpdatePopupsTest, WithoutTheBackendsListOrOfflineNothingOpensByItselfButTheButtonWorks) {
    const struct {
        const char* name;
        bool answered, online;
    } cases[] = {{"no answer", false, true}, {"offline", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts from a fresh controller, so neither the answer nor the one-time check
        // of the pass before can decide the result.
        WhatsNewController::ResetForTests();
        network->SetOnline(c.online);
        Edition(kRunning, "", std::nullopt);
        // This is an answer that carries no list, unlike the first case, where Init is not called
        // at all.
        if (c.answered) WhatsNewController::Init(std::nullopt, true);
        WhatsNewController::Instance().CheckShowWhatsNew(parent);
        EXPECT_FALSE(manager->IsAnyPopupOpened());
        engine::Button* button = WhatsNewButton();
        ASSERT_NE(button, nullptr);
        // Drops what was recorded while the title was checked, so the count below covers the click
        // alone.
        calls.clear();
        button->onClick.Invoke();
        EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupWhatsNew));
        const auto reports = CallsOf("WhatsNewPopupOpen");
        ASSERT_EQ(reports.size(), 2u) << "the button's, then the popup's";
        // One click yields two reports, and only the button's is marked manual. Anything counting
        // manual openings has to go by that flag and not by the number of events.
        EXPECT_TRUE(std::get<bool>(*reports[0].dictionary.Find("manual")));
        EXPECT_FALSE(std::get<bool>(*reports[1].dictionary.Find("manual")));
        manager->HideAllPopups();
        // WhatsNewButton would otherwise find this pass's button again in the next one. The frame
        // after it lets the removal take effect.
        engine::GameObject::Destroy(&button->gameObject());
        Frames(1);
    }
}

TEST_F(UpdatePopupsTest, AnOlderVersionsButtonAsksForTheUpdate) {
    // An edition ten versions ahead describes a build the player does not have yet, so the button
    // stays but leads to the update prompt instead of the news.
    Edition(kRunning + 10, "", std::vector<int32_t>{});
    WhatsNewController::Instance().CheckShowWhatsNew(parent);
    EXPECT_FALSE(manager->IsAnyPopupOpened()) << "no automatic popup for an older version";
    ASSERT_NE(WhatsNewButton(), nullptr);
    WhatsNewButton()->onClick.Invoke();
    auto* popup = Top<PopupWhatsNewUpdateGame>();
    ASSERT_NE(popup, nullptr);
    popup->okButton->onClick.Invoke();
    EXPECT_EQ(opened.back(), KGameSettings::GameStoreUrl());
    // The prompt stays open after sending the player to the store.
    EXPECT_TRUE(manager->IsAnyPopupOpened());
}

TEST_F(UpdatePopupsTest, ShortWhatsNewTextIsStretchedAndDoesNotScroll) {
    for (const float height : {200.f, 400.f}) {
        SCOPED_TRACE(height);
        manager->ShowPopupNow(PopupType::PopupWhatsNew);
        auto* popup = Top<PopupWhatsNew>();
        ASSERT_NE(popup, nullptr);
        // The content's one text, this high.
        auto* text = popup->scrollContent->gameObject().FindChild("Text");
        auto* element = text->AddComponent<engine::LayoutElement>();
        // Minimum and preferred height are set alike to fix the text's height. With the padding of
        // 16, a text of 184 makes a content of 200, and one of 384 makes 400.
        element->minHeightValue = element->preferredHeightValue = height - 16;  // the content's padding
        popup->scrollRect->SetNormalizedPosition({0, 1});
        // The stretching is not immediate, so a few frames pass before the sizes are read.
        Frames(3);
        if (height < PopupWhatsNew::kMinimumContentHeight) {
            // A content of 200 is under the minimum and is raised to 260, with scrolling and the
            // content filter switched off. The content of 400 keeps its own height and goes on
            // scrolling.
            EXPECT_FLOAT_EQ(popup->scrollContent->rect().height, 260);
            EXPECT_FALSE(popup->scrollRect->enabled());
            EXPECT_FALSE(popup->scrollContentFilter->enabled());
        } else {
            EXPECT_FLOAT_EQ(popup->scrollContent->rect().height, height);
            EXPECT_TRUE(popup->scrollRect->enabled());
        }
        manager->HideAllPopups();
        Frames(1);
    }
}

}  // namespace
