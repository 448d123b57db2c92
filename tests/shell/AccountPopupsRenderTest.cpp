// Pictures of the consent, account and update popups as the game draws them, written to
// build/debug/tests/popup-render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "backend/AccountDeletionManager.h"
#include "engine/render/SortingLayers.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "foundation/VersionInfo.h"
#include "shell/popups/ForcedUpdate.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/SystemPopups.h"
#include "shell/ui/TutorialBubble.h"
#include "support/PresentationFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;
using engine::Color32;

namespace {

class AccountPopupsRenderTest : public testsupport::PresentationTest {
protected:
    // The screen is 270 by 480, which puts its middle at (135, 240), the pixel tested below. The
    // layers, texts and templates are set up before the manager, so they are there when the first
    // popup opens.
    AccountPopupsRenderTest() : PresentationTest(270, 480) {
        engine::SortingLayers::Define({"Default", "Popup"});
        KLocalization::InitLanguage("EN");
        TutorialBubble::RegisterTemplate();
        SystemPopups::RegisterTemplates();
        manager = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
    }
    ~AccountPopupsRenderTest() override {
        // These settings are static and outlive the fixture, so a forced update left in them would
        // reach later tests.
        KGameSettings::forceUpdateAndroidJSON().clear();
        ForcedUpdate::ResetForTests();
        KLocalization::ResetForTests();
    }
    Manager* manager = nullptr;
};

TEST_F(AccountPopupsRenderTest, EachPopupIsWrittenAsAPicture) {
    // The pending picture needs a stored request, made now so that its waiting time has just
    // begun.
    AccountDeletionManager::Instance()->data.emplace(TimeProvider::Current().Now().Ticks(), true);
    const int32_t running = VersionInfo::Current().ToInt();
    // The range runs from 0 to the running version, so this build falls inside it whatever its
    // number. The target lies 10 above, so there is an update to offer.
    KGameSettings::forceUpdateAndroidJSON() =
        R"({"minimumFromVersion": 0, "maximumFromVersion": )" + std::to_string(running) + R"(, "targetVersion": )" +
        std::to_string(running + 10) + R"(, "popupType": 1, "canBeClosed": true, "fakeGiveReward": true})";
    // The reset follows the new JSON, so nothing ForcedUpdate held earlier carries over into the
    // pictures.
    ForcedUpdate::ResetForTests();
    // The empty std::any given to the name entry is still a parameter, and that makes the popup
    // the forced kind, drawn without its close decoration.
    const struct {
        const char* file;
        PopupType type;
        KPopup::Parameters params;
    } shots[] = {
        {"privacy-policy", PopupType::PopupPrivacyPolicy, {}},
        {"enter-name", PopupType::PopupEnterName, {std::any{}}},
        {"account-deletion-pending", PopupType::PopupAccountDeletion, {PopupAccountDeletion::DataDeletionState::WaitingForDelete}},
        {"account-deletion-finished", PopupType::PopupAccountDeletion, {PopupAccountDeletion::DataDeletionState::Deleted}},
        {"tracking", PopupType::PopupAllowTrackingTransparency, {std::function<void()>([] {})}},
        {"whats-new", PopupType::PopupWhatsNew, {}},
        {"whats-new-update", PopupType::PopupWhatsNewUpdateGame, {}},
        {"forced-update", PopupType::PopupUpdateGameV2, {}},
        {"update-game", PopupType::PopupUpdateGame, {}},
        {"game-update-map", PopupType::PopupGameUpdateMap, {}},
    };
    std::filesystem::create_directories("popup-render");
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        manager->ShowPopupNow(shot.type, shot.params, true);
        Frames(40);  // the opening timelines end
        Draw();
        // A failed save is reported without ending the loop, so the remaining pictures are still
        // attempted.
        EXPECT_TRUE(backend->SaveScreenshot(std::string("popup-render/") + shot.file + ".png"));
        // The panel is drawn in the middle, over the dimmed screen.
        EXPECT_FALSE(Near(PixelAt(135, 240), Color32(0, 0, 0), 10));
        manager->HideAllPopups();
        // The frame lets the hidden popup go before the next one opens, so that it is not in the
        // next picture.
        Frames(1);
    }
}

}  // namespace
