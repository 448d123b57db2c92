// The map's gold-vault check, as a start dialogue's end and the map's arrival run it.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "foundation/TimeProvider.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "shell/popups/KSingletonePopupController.h"
#include "support/PlayerStateFixture.h"

using Manager = KSingletonePopupController;
using PopupType = Manager::PopupType;

namespace {

// Fixture that builds a popup controller, a map and a vault root by hand. The check reads its
// input from static fields of KSceneMap and KPlayer, which outlive a test, so the destructor puts
// back those that the tests change; a new static used by a test needs a reset there too.
class GoldVaultCheckTest : public testsupport::PlayerStateTest {
protected:
    GoldVaultCheckTest() {
        KPopupPlaceholder::Install();
        popups = engine::GameObject::Create("PopupController")->AddComponent<Manager>();
        map = engine::GameObject::Create("Map")->AddComponent<KSceneMap>();
        root = engine::GameObject::Create("GoldVault");
        map->goldVaultRoot = root->handle();
    }
    ~GoldVaultCheckTest() override {
        KPopupPlaceholder::Uninstall();
        KSceneMap::alreadyShowedFirstDialogueEver = false;
        KSceneMap::showGoldVaultPopup = false;
        KSceneMap::goldVaultCompletedShown = false;
        KPlayer::goldVaultState = GoldVaultState::Unavailable;
        KPlayer::goldVaultProgress = 0;
        KPlayer::GoldVaultTimer = engine::DateTime::MinValue;
    }
    Manager* popups = nullptr;
    KSceneMap* map = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(GoldVaultCheckTest, TheVaultIsAnnouncedWhenItIsDueAndItsButtonFollowsItsState) {
    const struct {
        const char* what;
        GoldVaultState state;
        bool firstDialogueShown, popupDue, fullShown;
        bool announced, rootShown, fullShownAfter;
    } cases[] = {
        {"ready, after the first dialogue", GoldVaultState::Ready, true, false, false, true, true, false},
        {"ready, before the first dialogue", GoldVaultState::Ready, false, false, false, false, true, false},
        {"filling, announcement due", GoldVaultState::Progressing, false, true, false, true, true, false},
        {"filling, nothing due", GoldVaultState::Progressing, true, false, false, false, true, false},
        {"full, not yet told", GoldVaultState::Complete, true, false, false, true, true, true},
        {"full, already told", GoldVaultState::Complete, true, false, true, false, true, true},
        {"unavailable", GoldVaultState::Unavailable, true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KPlayer::goldVaultState = c.state;
        // Progress, timer and flags are written again for every row, so no row depends on what the
        // check left behind in the one before.
        KPlayer::goldVaultProgress = c.state == GoldVaultState::Complete ? 1000000 : 0;
        KPlayer::GoldVaultTimer = TimeProvider::Current().Now();
        KSceneMap::alreadyShowedFirstDialogueEver = c.firstDialogueShown;
        KSceneMap::showGoldVaultPopup = c.popupDue;
        KSceneMap::goldVaultCompletedShown = c.fullShown;
        // The root is switched on first, so the unavailable row passes only if the check itself
        // hides it, and the other rows show that the check leaves it on.
        root->SetActive(true);
        map->CheckGoldVaultPopup();
        EXPECT_EQ(popups->IsPopupOpened(PopupType::PopupGoldVault), c.announced);
        EXPECT_EQ(root->activeSelf(), c.rootShown);
        EXPECT_EQ(KSceneMap::goldVaultCompletedShown, c.fullShownAfter);
        // For a filling vault the due flag is used up: the third row enters with true and must
        // leave with false, so the announcement is not repeated.
        if (c.state == GoldVaultState::Progressing) {
            EXPECT_FALSE(KSceneMap::showGoldVaultPopup);
        }
        // Without this, the popup opened by the first row would still count as announced in the
        // second, which expects none.
        popups->HideAllPopups();
    }
}

TEST_F(GoldVaultCheckTest, TheButtonOpensTheVault) {
    KPlayer::goldVaultState = GoldVaultState::Progressing;
    auto* button = root->AddComponent<engine::Button>();
    map->goldVaultButton = button->handle<engine::Button>();
    map->CheckGoldVaultPopup();
    // The check runs twice before a single press. If it added a listener on each run, that press
    // would open two popups and the stack would hold 2 instead of 1.
    map->CheckGoldVaultPopup();
    // Nothing is due here, so the popup counted below can only come from the press.
    EXPECT_FALSE(popups->IsAnyPopupOpened());
    button->onClick.Invoke();
    EXPECT_EQ(popups->popupStack.Count(), 1);
    EXPECT_TRUE(popups->popupStack.Top()->isNewType);
}

}  // namespace
