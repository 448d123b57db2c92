// The colour race's views: the benchmark bar and its pins, the vials' fills, placings and fixed
// arrangement, the end state, the colour choice, the tutorial, the banner and the level counter.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ColorChaseFixture.h"
#include "engine/Paths.h"
#include "engine/render/PresentationBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/messages/ActivateColorChaseCounterMessage.h"
#include "foundation/messages/DeactivateColorChaseCounterMessage.h"
#include "foundation/messages/UpdateColorChaseCounterMessage.h"
#include "liveops/colorchase/ColorChaseViews.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "SourceDirs.h"

namespace colorchasetest {
namespace {

namespace fs = std::filesystem;
using Benchmarks = std::vector<ColorChaseConfig::BenchmarkReward>;

// Shows the real popups with hand-made parameters instead of a running race, and records what they
// call back, so that each view can be checked against numbers chosen by the test.
class ColorChaseViewsTest : public ColorChaseTest {
protected:
    // The views need animations and skins from the real assets, which are copied into the folder
    // that the engine reads. skip_existing matters because fs::copy would otherwise report an
    // error for a file that is already there. With the text table empty, the tests can compare
    // labels with keys such as color_chase_thanks.
    ColorChaseViewsTest() {
        for (const char* folder : {"/Animations", "/Resources/Skins"})
            fs::copy(std::string(MARBLE_ASSETS_DIR) + folder, engine::Paths::AssetsFolder() + folder,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        LiveOpsUITemplates::Register();
        ColorChaseTemplates::Register();
        KLocalization::SetTexts("EN", {});  // every text reads as its key
    }

    static Benchmarks At(std::vector<int32_t> totals) {
        Benchmarks out;
        // Each benchmark carries a token reward of one gold, because these tests look only at the
        // totals at which the pins stand.
        for (int32_t total : totals) out.push_back({total, {Reward::AsStored(RewardType::gold, 1)}});
        return out;
    }
    // The 13 parameters as the race hands them.
    Extensions::Parameters Params(int32_t total, Benchmarks benchmarks, int32_t from = -1, int32_t to = -1,
                                  bool atEnd = false, int32_t placing = 2, int32_t maxMarbleCount = 100,
                                  std::vector<int32_t> bots = {30, 20, 10, 10, 5}) {
        // The slots follow the order that ColorChaseTest checks, and each value must have the
        // exact type that is read back. By default from and to are -1, which means no fill
        // animation, and the player is second with a maximum of 100.
        Extensions::Parameters p(13);
        p[0] = static_cast<int32_t>(KBallType::blue);
        p[1] = total;
        p[2] = maxMarbleCount;
        p[3] = TimeProvider::Current().Now().AddHours(5);
        p[4] = std::move(benchmarks);
        p[5] = placing;
        p[6] = std::vector<std::vector<Reward>>{{Reward::AsStored(RewardType::gold, 30)},
                                                {Reward::AsStored(RewardType::gold, 20)},
                                                {Reward::AsStored(RewardType::gold, 10)}};
        p[7] = std::move(bots);
        p[8] = from;
        p[9] = to;
        p[10] = std::function<void()>([this] { ++infos; });
        // While the race runs the slot holds an empty function rather than nothing at all, so its
        // type stays the same and only the test against null differs.
        p[11] = atEnd ? std::function<void()>([this] { ++claims; }) : std::function<void()>();
        p[12] = std::function<void(bool)>([this](bool delay) { grants.push_back(delay); });
        return p;
    }
    // Two frames run before the popup is looked up in the world. The result is null when none was
    // built, so callers check it first.
    PopupColorChaseMain* Show(Extensions::Parameters params) {
        popups->ShowPopupNow(PopupType::PopupColorChaseMain, std::move(params), true);
        Frames(2);
        return engine::World::Current().FindObjectOfType<PopupColorChaseMain>();
    }
    std::vector<bool> OpenPins(const PopupColorChaseMain& popup) const {
        std::vector<bool> out;
        for (const auto& pin : popup.progressBar->pins()) out.push_back(pin->opened());
        return out;
    }

    // The callbacks in the parameters capture this and count here, so a test can tell whether and
    // how often a popup called back.
    int infos = 0, claims = 0;
    // One entry for each grant request, holding its delay flag. The length therefore shows how
    // many requests were made, and the value shows whether each asked to wait.
    std::vector<bool> grants;
};

// Each pin stands at its benchmark divided by the largest one: 10 / 40 is 0.25, 20 / 40 is 0.5 and
// 40 / 40 is 1. The total of 20 fills half the bar, and the pin at exactly 20 is open, so reaching
// a benchmark is enough.
TEST_F(ColorChaseViewsTest, WithoutAnimationThePinsSitByTheLargestBenchmarkAndThosePassedAreOpen) {
    PopupColorChaseMain* popup = Show(Params(20, At({10, 20, 40})));
    ASSERT_NE(popup, nullptr);
    const auto& pins = popup->progressBar->pins();
    ASSERT_EQ(pins.size(), 3u);
    const float width = popup->progressBar->fullWidth();
    // With a width of 0 every position below would be 0 and match without proving anything.
    ASSERT_GT(width, 0);
    const float expected[] = {0.25f, 0.5f, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(pins[i]->RequiredNormalizedProgress, expected[i]);
        EXPECT_FLOAT_EQ(pins[i]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x,
                        expected[i] * width);
    }
    EXPECT_FLOAT_EQ(popup->progressBar->NormalizedProgress, 0.5f);
    EXPECT_FLOAT_EQ(popup->progressBar->fillElement->sizeDelta().x, width / 2);
    EXPECT_EQ(OpenPins(*popup), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(grants, std::vector<bool>{true}) << "the grant waits a second";
}

// The fill runs from 8 to 22 and so crosses the benchmarks at 10 and 20 but not the one at 40.
// Before it runs, pins and vial must show the old total, although the new one is already known.
TEST_F(ColorChaseViewsTest, AFillOpensThePinsItPassesDuringTheTween) {
    PopupColorChaseMain* popup = Show(Params(22, At({10, 20, 40}), 8, 22));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(OpenPins(*popup), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(popup->vialsUI->PlayerVial()->MarbleCount, 8);
    engine::GameObject& trail = popup->colorChaseFillVFX->trailEffects.at(0)->gameObject();
    EXPECT_FALSE(trail.activeSelf()) << "no trail before the fill";
    // The trail is sampled at three moments: before the fill, 60 frames on while it runs, and a
    // further 120 frames on when it is over.
    Frames(60);
    EXPECT_TRUE(trail.activeSelf()) << "the trail runs with the fill";
    Frames(120);
    EXPECT_FALSE(trail.activeSelf()) << "and is gone after it";
    EXPECT_EQ(OpenPins(*popup), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(popup->vialsUI->PlayerVial()->MarbleCount, 22);
    // A single false shows that no grant was requested on opening. The request waits for the fill
    // and then asks for no further delay.
    EXPECT_EQ(grants, std::vector<bool>{false}) << "at once after the fill";
}

// The fill is not proportional: half of the maximum of 100 already fills about 0.74 of the vial.
// Totals at or above the maximum stop at 1, so 250 looks the same as 100.
TEST_F(ColorChaseViewsTest, TheVialFillFollowsTheCurveAndStopsFull) {
    struct Case {
        int32_t total;
        float fill;
    };
    for (const Case c : {Case{50, 0.7404f}, Case{100, 1}, Case{250, 1}}) {
        SCOPED_TRACE(c.total);
        PopupColorChaseMain* popup = Show(Params(c.total, At({10})));
        ASSERT_NE(popup, nullptr);
        const ColorChaseVial* vial = popup->vialsUI->PlayerVial();
        EXPECT_NEAR(vial->frontFill->fillAmount(), c.fill, 1e-3f);
        // The stored progress lies below the back fill by BackFillOffset, and the back fill itself
        // runs 0.01 ahead of the front. At a total of 50 the sum is 0.7404 + 0.01 = 0.7504.
        EXPECT_NEAR(vial->NormalizedProgress + ColorChaseVial::BackFillOffset,
                    std::min(c.fill, 1.0f) + 0.01f, 1e-3f);
        // For a full vial the back fill's target would be 1.01, beyond a full image, so its amount
        // is compared only below that.
        if (c.fill < 1) {
            EXPECT_NEAR(vial->backFill->fillAmount(), c.fill + 0.01f, 1e-3f);
        }
        // The popup has to be gone before the next round, because Show finds it by type and could
        // otherwise return the old one.
        popups->HideAllPopups();
        Frames(2);
    }
}

// Equal totals share a placing and the next total takes the next number: the two at 20 are second
// and the two at 10 are third, not fourth. Lighting the first three placings therefore lights five
// plates here, and only the vial at 5 stays dark.
TEST_F(ColorChaseViewsTest, PlacingsAreDenseAndLightTheFirstThreePlates) {
    EXPECT_EQ(ColorChaseVialsUI::Placings({30, 20, 20, 10, 10, 5}), (std::vector<int32_t>{1, 2, 2, 3, 3, 4}));
    // The player (blue) at 20 beside opponents at 30, 20, 10, 10, 5.
    PopupColorChaseMain* popup = Show(Params(20, At({10}), -1, -1, false, 2, 100, {30, 20, 10, 10, 5}));
    ASSERT_NE(popup, nullptr);
    int lit = 0;
    for (const auto& handle : popup->vialsUI->vials) {
        const ColorChaseVial* vial = handle.get();
        bool plate = false;
        // A vial counts as lit when one of its nameplate objects is active, whichever it is.
        for (const auto& p : vial->nameplateAnimators) plate = plate || p->activeSelf();
        lit += plate;
        EXPECT_EQ(plate, vial->MarbleCount >= 10) << vial->MarbleCount;
    }
    EXPECT_EQ(lit, 5);
}

// The lambda opens the popup, writes down colour, name and total for each slot and closes it
// again. Two separate popups must give the same list, so the arrangement may not depend on a fresh
// random draw.
TEST_F(ColorChaseViewsTest, TheSamePlayerSeesTheSameArrangementAndTheBannerPutsTheColourFirst) {
    auto arrangement = [this] {
        PopupColorChaseMain* popup = Show(Params(20, At({10})));
        std::vector<std::string> seen;
        for (const ColorChaseVial* vial : popup->vialsUI->VialsBySlot())
            seen.push_back(std::to_string(static_cast<int>(vial->color)) + ":" + vial->nameText->text() + ":" +
                           std::to_string(vial->MarbleCount));
        EXPECT_EQ(popup->vialsUI->VialsBySlot().front()->color, KBallType::blue) << "slot 0 is the player's";
        const ColorChasePopupMarble* first = popup->marbleBanner->marbles.front().get();
        EXPECT_EQ(first->ballType, KBallType::blue);
        EXPECT_TRUE(first->glow->activeSelf());
        // The marble in the chosen colour must also stand where the first slot is, since being
        // first in the list does not yet place it there.
        EXPECT_EQ(first->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x,
                  popup->marbleBanner->slotElements.front()->anchoredPosition().x);
        popups->HideAllPopups();
        Frames(2);
        return seen;
    };
    const auto first = arrangement();
    EXPECT_EQ(arrangement(), first);
}

// Third place has a reward, so the popup cannot be closed and the chest must be pressed. Fifth
// place has none, so the popup thanks the player and may be closed. In both cases the play button
// and the progress bar are out of use.
TEST_F(ColorChaseViewsTest, AtTheEndTheChestOfThePlacingIsTheOnlyWayOut) {
    struct Case {
        int32_t placing;
        const char* line;
        bool closable;
    };
    for (const Case& c : {Case{3, "color_chase_placing_3", false}, Case{5, "color_chase_thanks", true}}) {
        SCOPED_TRACE(c.placing);
        PopupColorChaseMain* popup = Show(Params(20, At({10}), -1, -1, true, c.placing));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->resultText->text(), c.line);
        EXPECT_EQ(popup->canBeClosed, c.closable);
        EXPECT_EQ(popup->closeButton->interactable(), c.closable);
        EXPECT_FALSE(popup->playButton->interactable());
        EXPECT_EQ(popup->progressBarGroup->alpha(), 0);
        if (!c.closable) {
            // The chests are counted from 0, so index 2 belongs to placing 3. Pressing it must
            // reach the claim action exactly once.
            popup->placingRewardChests[2]->button->Press();
            EXPECT_EQ(claims, 1);
        }
        popups->HideAllPopups();
        Frames(2);
    }
}

// Both the largest benchmark and the maximum are 0 while the total is 20, so a plain division
// would give infinity. The bar and the vial must show 0 instead.
TEST_F(ColorChaseViewsTest, WithoutBenchmarksTheBarStaysEmpty) {
    PopupColorChaseMain* popup = Show(Params(20, {}, -1, -1, false, 2, 0));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->benchmarkMax(), 0);
    EXPECT_EQ(popup->progressBar->NormalizedProgress, 0);
    EXPECT_EQ(popup->vialsUI->PlayerVial()->NormalizedProgress, 0) << "a maximum of 0 fills nothing";
}

TEST_F(ColorChaseViewsTest, TheColourChoiceHandsItsColourAndTheTutorialRunsItsActionWhenItHides) {
    const std::pair<std::string, KBallType> buttons[] = {{"Red", KBallType::red},       {"Blue", KBallType::blue},
                                                         {"Green", KBallType::green},   {"Yellow", KBallType::yellow},
                                                         {"Purple", KBallType::purple}, {"Orange", KBallType::orange}};
    for (const auto& [name, colour] : buttons) {
        SCOPED_TRACE(name);
        // Starting from KBallType::any, which no button hands over, means that a button that does
        // nothing cannot pass.
        KBallType picked = KBallType::any;
        popups->ShowPopupNow(PopupType::PopupColorChasePickColor,
                             {std::function<void(KBallType)>([&](KBallType c) { picked = c; })}, true);
        Frames(2);
        auto* pick = engine::World::Current().FindObjectOfType<PopupColorChasePickColor>();
        ASSERT_NE(pick, nullptr);
        engine::Handle<engine::Button> handles[] = {pick->redButton,    pick->blueButton,   pick->greenButton,
                                                    pick->yellowButton, pick->purpleButton, pick->orangeButton};
        // The handles are listed in the order of the KBallType values, which start at 1 for red.
        // Purple is 5 and so takes index 4; a different order in the array would press the wrong
        // button.
        handles[static_cast<int>(colour) - 1]->Press();
        EXPECT_EQ(picked, colour);
        popups->HideAllPopups();
        Frames(2);
    }
    int ran = 0;
    popups->ShowPopupNow(PopupType::PopupColorChaseTutorial, {std::function<void()>([&] { ++ran; })}, true);
    Frames(2);
    // Showing the tutorial must not run the action yet. Only Hide does, and this is how the race
    // gets from the tutorial to the colour choice.
    EXPECT_EQ(ran, 0);
    engine::World::Current().FindObjectOfType<PopupColorChaseTutorial>()->Hide();
    EXPECT_EQ(ran, 1);
}

// The counter is driven by messages alone, with no race behind it. It starts hidden, appears with
// the sprite of the announced colour, follows the count and hides again.
TEST_F(ColorChaseViewsTest, TheLevelCounterShowsTheColourAndTheCount) {
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    ColorChaseCounter* counter = ColorChaseTemplates::CreateCounter(*hud, {0, 0});
    Frames(1);
    EXPECT_FALSE(counter->barParent->activeSelf());
    auto& bus = Notifier::Instance();
    bus.Notify(CustomEventSystem::ActivateColorChaseCounterMessage(KBallType::orange));
    EXPECT_TRUE(counter->barParent->activeSelf());
    EXPECT_EQ(counter->ballToCollectImage->sprite(), counter->orange);
    // A firefly has no sprite of its own here and falls back to the plain marble of its colour.
    EXPECT_EQ(counter->GetBallSpriteByBallType(KBallType::red_firefly), counter->red);
    bus.Notify(CustomEventSystem::UpdateColorChaseCounterMessage(17));
    EXPECT_EQ(counter->counterText->text(), "17");
    bus.Notify(CustomEventSystem::DeactivateColorChaseCounterMessage{});
    EXPECT_FALSE(counter->barParent->activeSelf());
}

// The main popup drawn off screen.
class ColorChaseRenderTest : public ColorChaseViewsTest {
protected:
    // The base constructor has already emptied the text table, so the English texts are loaded
    // here to draw real words instead of keys. The raw pointer is taken before the move, because
    // afterwards the application owns the backend and b is empty.
    ColorChaseRenderTest() {
        auto b = std::make_unique<engine::PresentationBackend>(engine::PresentationBackend::MakeOffscreenRenderer(
            540, 960, engine::PresentationBackend::Drawing::FewFrames));
        backend = b.get();
        app->SetBackend(std::move(b));
        fs::copy(std::string(MARBLE_ASSETS_DIR) + "/Resources/Languages", engine::Paths::AssetsFolder() + "/Resources/Languages",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
        KLocalization::LoadLanguage("EN");
    }
    // Not owned: the application holds the backend, and this pointer is only for rendering and
    // saving the picture.
    engine::PresentationBackend* backend = nullptr;
};

TEST_F(ColorChaseRenderTest, TheMainPopupIsDrawn) {
    fs::create_directories("liveops-render");
    const std::string file = "liveops-render/color-chase-main.png";
    ASSERT_NE(Show(Params(20, At({10, 20, 40}))), nullptr);
    // These frames let the popup come up and its opening movement advance before the picture is
    // taken.
    Frames(40);
    engine::SceneRenderer::Render(backend->renderer());
    ASSERT_TRUE(backend->SaveScreenshot(file));
    // This proves only that a picture of some substance was written. It does not compare the
    // drawing with an expected one, so the file has to be looked at for that.
    EXPECT_GT(fs::file_size(file), 1000u);
}

}  // namespace
}  // namespace colorchasetest
