// The hunt's collectable on the map (its looks and its tap) and the two-row reward bubble, drawn.

#include <any>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KGameSettings.h"
#include "map/quests/ItemPreviewerDualGrid.h"
#include "map/quests/QuestPlacement.h"
#include "player/KPlayer.h"
#include "ranking/ScavangerHunt.h"
#include "shell/popups/IRewardPreviewable.h"
#include "shell/popups/PopupBase.h"
#include "shop/RewardItem.h"
#include "support/PresentationFixture.h"

using engine::GameObject;
using PopupType = KSingletonePopupController::PopupType;
using Skin = KSpecialSkinEdition::SkinType;

namespace {

// Takes the place of both opening popups and keeps the parameters it was shown with, so a test can
// tell which popup a tap opened and what was handed to it.
class OpeningProbe : public PopupBase {
public:
    PopupType popupType() const override { return type; }
    void OnShow(const Parameters& params) override {
        PopupBase::OnShow(params);
        shown = params;
    }
    // The template sets this right after adding the component, so the value here only holds for a
    // probe made in another way.
    PopupType type = PopupType::PopupSHPumpkinOpening;
    Parameters shown;
};

// The smallest source of rewards the bubble can be shown for. It keeps its own copy of the rewards
// but does not own the object it points at, which must outlive it.
class Previewable : public IRewardPreviewable {
public:
    Previewable(GameObject* at, std::vector<Reward> r) : point(at), rewards(std::move(r)) {}
    engine::Transform* Point() override { return &point->transform(); }
    std::vector<Reward> Rewards() override { return rewards; }
    void PreviewOpen() override {}
    void PreviewClose() override {}
    GameObject* point;
    std::vector<Reward> rewards;
};

// A map scene with a camera, a popup controller and a running hunt. Skin and ranking event are
// static state that the collectables depend on, so tests set the skin before Init or a tap, and
// the destructor puts both back.
class QuestViewsTest : public testsupport::PresentationTest {
protected:
    QuestViewsTest() : PresentationTest(480, 320) {
        // The template name comes from the controller's own name for the popup type, which is how
        // a shown popup ends up as an OpeningProbe. The destructor unregisters the same two names.
        for (PopupType type : {PopupType::PopupSHPumpkinOpening, PopupType::PopupMGMaskOpening})
            engine::Templates::Register(std::string(KSingletonePopupController::PopupTypeName(type)),
                                        [type](GameObject& root) { root.AddComponent<OpeningProbe>()->type = type; });
        QuestPlacement::RegisterTemplate();
        RewardItem::RegisterTemplate();
        ItemPreviewerDualGrid::RegisterTemplate();
        engine::SceneManager::Register("SceneMap", [](engine::Scene&) {});
        // The scene is loaded and given a frame before the camera and the controller are created,
        // so the load cannot take them away.
        engine::SceneManager::LoadScene("SceneMap");
        Frames(1);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 0, -10});
        // Orthographic size is half the height of the view, so 3.2 world units fill 320 pixels and
        // one unit is 100 pixels. A collectable at x = -0.8 is drawn 80 pixels left of the middle,
        // at 160.
        camera->AddComponent<engine::Camera>()->SetOrthographicSize(1.6f);
        // Taps are given as screen points, and the raycaster is what finds the world object under
        // them.
        camera->AddComponent<engine::Physics2DRaycaster>();
        GameObject* popups = GameObject::Create("PopupController");
        GameObject::DontDestroyOnLoad(popups);
        manager = popups->AddComponent<KSingletonePopupController>();
        hunt = std::make_shared<ScavangerHunt>();
        // Rankings is the state in which a tap may open something. The tap test switches away from
        // it and back.
        hunt->State = KReCore::KReState::Rankings;
        KPlayer::RankingEvent = hunt;
    }
    ~QuestViewsTest() override {
        KGameSettings::Skin = Skin::NORMAL;
        KPlayer::ResetForTests();
        // The controller was marked to survive scene loads, so it has to be destroyed by hand. The
        // frame after it lets the destruction finish before the popup templates are unregistered.
        GameObject::Destroy(&manager->gameObject());
        Frames(1);
        for (const char* name : {"PopupSHPumpkinOpening", "PopupMGMaskOpening"}) engine::Templates::Unregister(name);
    }
    // The collectable comes back without Init, so a test can first set fields such as pumpkinType
    // or unPassedPumpkin.
    QuestPlacement* Placement(engine::Vector3 at) {
        GameObject* o = engine::Templates::Instantiate(QuestPlacement::TemplateName);
        o->transform().SetPosition(at);
        return o->GetComponent<QuestPlacement>();
    }
    // Null when the stack is empty, when its top entry has no object, or when that object carries
    // no probe. The tests read null as "nothing opened".
    OpeningProbe* Opened() const {
        auto top = manager->popupStack.Top();
        auto* object = top ? top->popupObject.get() : nullptr;
        return object ? object->GetComponent<OpeningProbe>() : nullptr;
    }
    // Goes through the camera's own projection, so taps and pixel reads hit the collectable
    // wherever a test has put it. It needs the camera made in the constructor.
    engine::Vector2 Screen(const QuestPlacement& p) const {
        auto* camera = engine::World::Current().FindObjectOfType<engine::Camera>();
        const engine::Vector3 s = camera->WorldToScreenPoint(p.transform().position());
        return {s.x, s.y};
    }

    KSingletonePopupController* manager = nullptr;
    std::shared_ptr<ScavangerHunt> hunt;
};

}  // namespace

TEST_F(QuestViewsTest, ADoneCollectableIsLitExceptInTheHalloweenHuntsFirstPhase) {
    struct Case {
        Skin skin;
        bool completed;
        int32_t phase;
        bool lit;
    } cases[] = {
        {Skin::NORMAL, true, 1, true},  {Skin::HALLOWEEN, true, 1, false}, {Skin::HALLOWEEN, true, 2, true},
        {Skin::WINTER, true, 0, true},
    };
    for (const Case& c : cases) {
        // Skin and phase are packed into one number for the failure message: the skin's value
        // times ten plus the phase.
        SCOPED_TRACE(static_cast<int>(c.skin) * 10 + c.phase);
        KGameSettings::Skin = c.skin;
        QuestPlacement* p = Placement({0, 0, 0});
        p->Init(c.completed, c.phase);
        // Being completed and being lit are separate. Halloween in phase 1 leaves a completed
        // collectable unlit, while phase 2, or another skin, lights it. Exactly one of the on and
        // off objects is active in each row.
        EXPECT_TRUE(p->isCompleted);
        EXPECT_EQ(p->shouldLit, c.lit);
        EXPECT_EQ(p->on->activeSelf(), c.lit);
        EXPECT_EQ(p->off->activeSelf(), !c.lit);
    }
    // An open one takes the not-yet-passed look, and stays unlit.
    KGameSettings::Skin = Skin::NORMAL;
    QuestPlacement* open = Placement({0, 0, 0});
    // Set before Init, because Init is what puts this sprite on the off renderer for a collectable
    // that is not completed.
    open->unPassedPumpkin = engine::Sprite::Square();
    open->Init(false, 3);
    EXPECT_FALSE(open->isCompleted);
    EXPECT_EQ(open->offSpriteRenderer->sprite(), open->unPassedPumpkin);
    EXPECT_TRUE(open->off->activeSelf());
    EXPECT_FALSE(open->on->activeSelf());
}

TEST_F(QuestViewsTest, ATapOpensAnOpenCollectableOnceWhileTheHuntRanks) {
    KGameSettings::Skin = Skin::HALLOWEEN;
    // The two stand 1.6 units apart, 160 pixels on screen, so that a tap on one does not land on
    // the other.
    QuestPlacement* open = Placement({-0.8f, 0, 0});
    open->pumpkinType = 3;
    open->Init(false, 1);
    QuestPlacement* done = Placement({0.8f, 0, 0});
    done->Init(true, 2);

    hunt->State = KReCore::KReState::Qualification;
    driver->TapAt(Screen(*open));
    EXPECT_EQ(Opened(), nullptr) << "not while qualifying";

    hunt->State = KReCore::KReState::Rankings;
    // The hunt now ranks, so the only thing left to stop this tap is that the collectable is
    // completed.
    driver->TapAt(Screen(*done));
    EXPECT_EQ(Opened(), nullptr) << "a done one does not open";
    driver->TapAt(Screen(*open));
    OpeningProbe* popup = Opened();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->type, PopupType::PopupSHPumpkinOpening);
    ASSERT_EQ(popup->shown.size(), 3u);
    // The first parameter is the pumpkinType set above. any_cast demands the exact stored type and
    // throws on another, so these lines also fix the types the popup is handed: int32_t, bool,
    // bool.
    EXPECT_EQ(std::any_cast<int32_t>(popup->shown[0]), 3);
    EXPECT_TRUE(std::any_cast<bool>(popup->shown[1]));
    EXPECT_FALSE(std::any_cast<bool>(popup->shown[2]));
    // The count of the stack is checked and not only its top, since a second popup of the same
    // type would look the same through Opened().
    driver->TapAt(Screen(*open));
    EXPECT_EQ(manager->popupStack.Count(), 1) << "already open";

    // Other skins open the mask.
    manager->HidePopup();
    // Gives the hidden popup time to leave, so that the next open is not taken for a repeat and
    // Opened() finds the new one.
    Frames(30);
    KGameSettings::Skin = Skin::NORMAL;
    // Called directly, without a tap through the raycaster: only the choice of popup by skin
    // matters here. The hunt is still in Rankings, which the opening needs.
    open->OnMouseDown();
    ASSERT_NE(Opened(), nullptr);
    EXPECT_EQ(Opened()->type, PopupType::PopupMGMaskOpening);
}

TEST_F(QuestViewsTest, CollectablesDrawLitUnlitAndOpen) {
    KGameSettings::Skin = Skin::HALLOWEEN;
    QuestPlacement* lit = Placement({-1.2f, 0, 0});
    // Both this one and the next are completed under the Halloween skin. Only the phase differs, 2
    // against 1, so the difference in colour comes from the phase alone.
    lit->Init(true, 2);
    QuestPlacement* unlit = Placement({0, 0, 0});
    unlit->Init(true, 1);
    QuestPlacement* open = Placement({1.2f, 0, 0});
    open->Init(false, 1);
    Draw();
    EXPECT_TRUE(Near(PixelAt(Screen(*lit).x, Screen(*lit).y), engine::Color32{255, 140, 20, 255}, 20));
    EXPECT_TRUE(Near(PixelAt(Screen(*unlit).x, Screen(*unlit).y), engine::Color32{90, 70, 60, 255}, 20));
    // Only the absence of the unlit fill is checked: the middle of an outline shows whatever lies
    // behind it.
    EXPECT_FALSE(Near(PixelAt(Screen(*open).x, Screen(*open).y), engine::Color32{90, 70, 60, 255}, 20))
        << "an open one is drawn as its outline";
    ASSERT_TRUE(backend->SaveScreenshot("widget-render/quest-placement.png"));
}

TEST_F(QuestViewsTest, RewardsAfterTheThirdGoInTheSecondRow) {
    GameObject* canvas = engine::DefaultControls::CreateCanvas("Canvas", {480, 320});
    // A fully transparent image serves as the anchor, so it leaves no mark on the screenshot.
    GameObject* at = engine::DefaultControls::CreateImage(canvas, "Pin", {20, 20}, engine::Color{0, 0, 0, 0});
    GameObject* o = engine::Templates::Instantiate(ItemPreviewerDualGrid::TemplateName, canvas);
    auto* preview = o->GetComponent<ItemPreviewerDualGrid>();
    const std::vector<Reward> five = {Reward::AsStored(RewardType::gold, 40), Reward::AsStored(RewardType::potion, 2),
                                      Reward::AsStored(RewardType::life, 1), Reward::AsStored(RewardType::Gem, 5),
                                      Reward::AsStored(RewardType::MineField, 1)};
    // The order of the rows matters, because one bubble is shown again for each. Going from five
    // rewards to three must hide the second row and empty it, going to four must bring it back
    // with one item, and going to one must shrink the first row too.
    struct Case {
        size_t count;
        size_t firstRow;
        bool secondShown;
    } cases[] = {{5, 3, true}, {3, 3, false}, {4, 3, true}, {1, 1, false}};
    // Show receives a raw pointer, so each source is kept until the test ends. The bubble may then
    // still refer to the previous one while the next is being shown.
    std::vector<std::unique_ptr<Previewable>> keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        keep.push_back(std::make_unique<Previewable>(
            at, std::vector<Reward>(five.begin(), five.begin() + static_cast<std::ptrdiff_t>(c.count))));
        preview->Show(keep.back().get(), nullptr, true);
        // The children are counted only after these frames, once the items of the previous round
        // are gone and the new ones are in place.
        Frames(31);
        ASSERT_EQ(preview->items.size(), c.count);
        EXPECT_EQ(preview->content->children().size(), c.firstRow);
        EXPECT_EQ(preview->secondContent->activeSelf(), c.secondShown);
        EXPECT_EQ(preview->secondContent->children().size(), c.count - c.firstRow);
        // The last item shows whether the order was kept across the rows: with four rewards it is
        // the Gem and reads "x5", with one it is the gold and reads "x40".
        EXPECT_EQ(preview->items.back()->countText->text(),
                  "x" + std::to_string(five[c.count - 1].amount));
        if (c.count == 5) {
            Draw();
            ASSERT_TRUE(backend->SaveScreenshot("widget-render/reward-preview-two-rows.png"));
        }
    }
}
