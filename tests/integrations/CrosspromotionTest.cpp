// The promotion popup: the forced watch of the backup advertisement, the map's plain promotion,
// the scene after closing and the store address.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Scene.h"
#include "foundation/KGameSettings.h"
#include "integrations/KPopupCrosspromotion.h"
#include "shell/startup/KSceneLoading.h"
#include "support/PopupFixture.h"

using PopupType = KSingletonePopupController::PopupType;

namespace {

class CrosspromotionTest : public testsupport::PopupTest {
protected:
    CrosspromotionTest() {
        // The scenes are registered with empty loaders: a scene change shows in the active scene's
        // name and nothing has to be built.
        for (const char* scene : {"SceneMap", "SceneArena", "HomescreenScene"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene("HomescreenScene");
        Frames(2);
    }
    // The tracking settings are static and would otherwise carry over into later tests.
    ~CrosspromotionTest() override {
        KGameSettings::KumbaPromoTrackingEnabled = false;
        KGameSettings::KumbaPromoTrackingLink().clear();
    }
    KPopupCrosspromotion* Show(KSingletonePopupController::Parameters params) {
        manager->ShowPopupOver(PopupType::PopupCrosspromotion, std::move(params));
        Frames(1);
        return Top<KPopupCrosspromotion>();
    }
    // Goes through the button itself; the 30 frames give the closing, and a scene change after it,
    // time to finish.
    void Close(KPopupCrosspromotion* popup) {
        popup->closeButton->Press();
        Frames(30);
    }
};

TEST_F(CrosspromotionTest, TheForcedWatchCountsDownAndRewardsOnceOnTheNextClosing) {
    int rewards = 0;
    std::function<void()> reward = [&] { ++rewards; };
    // Three parameters, in the order scene, forced watch and reward, start the watch. The empty
    // first one names no scene, so the homescreen is still active at the end.
    KPopupCrosspromotion* popup = Show({std::any(), true, reward});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->xbutton->text(), "20");
    EXPECT_FALSE(popup->closeButton->gameObject().activeSelf());
    // Closing is refused while the watch runs, whatever asks for it.
    popup->ClosePopup();
    // 600 frames of 1/60 second make ten seconds, so 20 - 10 = 10. The 540 frames further down
    // take nine more and leave 1.
    Frames(60 * 10, 1.0 / 60.0);
    EXPECT_EQ(popup->xbutton->text(), "10");
    popup->ClosePopup();
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupCrosspromotion));
    Frames(60 * 9, 1.0 / 60.0);
    EXPECT_EQ(popup->xbutton->text(), "1");
    EXPECT_EQ(rewards, 0);
    // 70 frames are a little more than the last second, which leaves a margin for rounding in the
    // added frame times.
    Frames(70, 1.0 / 60.0);
    EXPECT_TRUE(popup->_shouldGiveReward);
    EXPECT_TRUE(popup->closeButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->xbutton->gameObject().activeSelf());

    // Closing twice before a frame runs must still pay once; the count is checked again after the
    // popup has gone.
    popup->ClosePopup();
    popup->ClosePopup();
    EXPECT_EQ(rewards, 1);
    Frames(30);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupCrosspromotion));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "HomescreenScene");
}

TEST_F(CrosspromotionTest, TheMapsPromotionClosesAtOnceWithoutRewardOrScene) {
    // Without parameters there is no forced watch, so the close button is there from the start.
    KPopupCrosspromotion* popup = Show({});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->closeButton->gameObject().activeSelf());
    Close(popup);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupCrosspromotion));
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "HomescreenScene");
}

TEST_F(CrosspromotionTest, TwoParametersTakeTheSceneOnly) {
    int rewards = 0;
    // With no third parameter the true does not force the watch: the popup can be closed, and only
    // the scene is taken.
    KPopupCrosspromotion* popup = Show({std::string("SceneArena"), true});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_unclosable);
    EXPECT_EQ(popup->_sceneToLoad, "SceneArena");
    Close(popup);
    EXPECT_EQ(rewards, 0);
    // No arena runs: the scene switcher leads to the map instead.
    EXPECT_EQ(KSceneLoading::GetActiveScene(), "SceneMap");
}

TEST_F(CrosspromotionTest, TheBackupAdvertisementShowsOverTheOthersOneFrameLater) {
    // Another popup is opened first, because the advertisement has to come up over it without
    // closing it.
    manager->ShowPopupNow(PopupType::PopupInfo, {std::string("a"), std::string("b")});
    Frames(1);
    int rewards = 0;
    KPopupCrosspromotion::ShowAsBackupAdvertisement([&] { ++rewards; });
    // Nothing opens within the call itself; the popup appears once frames run.
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupCrosspromotion));
    Frames(2);
    ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupCrosspromotion));
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo));
    EXPECT_TRUE(Top<KPopupCrosspromotion>()->_unclosable);
}

TEST_F(CrosspromotionTest, VisitShopOpensTheAddressTheSettingsChooseAndLogsIt) {
    // The tracking link stays set for both rows, so the flag alone decides which address is
    // opened.
    KGameSettings::KumbaPromoTrackingLink() = "https://track.example/promo";
    const struct {
        bool tracking;
        std::string address;
    } rows[] = {{true, "https://track.example/promo"}, {false, KGameSettings::KumbaStoreUrl()}};
    for (const auto& row : rows) {
        KGameSettings::KumbaPromoTrackingEnabled = row.tracking;
        // Cleared for each row, so the single opening counted below belongs to this visit.
        opened.clear();
        KVisitKumbaButton().VisitShop();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], row.address);
        const auto records = SentRecords("crosspromo_install");
        ASSERT_FALSE(records.empty());
        // The last record is compared, since the list may also hold the one from the row before.
        EXPECT_EQ(records.back().data["crosspromo"], row.address);
        EXPECT_EQ(records.back().data["install_clicked"], false);
    }
}

}  // namespace
