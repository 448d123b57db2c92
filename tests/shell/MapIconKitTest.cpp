/*
 * Runs the map screen's icons, chest, reward preview and small layout helpers on a 400 by 300
 * canvas and checks them by state, click, sound and pixel. The fixture registers the templates and
 * builds the canvas; its helpers then add objects under it, whose names form the paths that the
 * driver clicks. Time passes only through Frames, at 60 frames a second, so most checks sit just
 * before and just after the moment at which something is due.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Templates.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "foundation/KSingletoneAudioController.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/ChestBase.h"
#include "shell/popups/DestroySelf.h"
#include "shell/popups/IconSelection.h"
#include "shell/popups/ItemPreviewer.h"
#include "shell/popups/MapOfferHandler.h"
#include "shell/popups/MapTimedIconHandler.h"
#include "shell/popups/SidebarIconHandler.h"
#include "shell/popups/SpriteAspectRatioFitter.h"
#include "shell/popups/TurnMeOff.h"
#include "shell/popups/UIToggleSelectableAssigner.h"
#include "shell/ui/RewardTypeIconResources.h"
#include "support/PresentationFixture.h"

using engine::Color;
using engine::GameObject;

namespace {

// Stands in for a chest on the map. The log keeps the order of open and close calls, so a test
// sees both that a call came and that it came once.
class Previewable : public IRewardPreviewable {
public:
    explicit Previewable(GameObject* at, std::vector<Reward> r) : point(at), rewards(std::move(r)) {}
    engine::Transform* Point() override { return &point->transform(); }
    std::vector<Reward> Rewards() override { return rewards; }
    void PreviewOpen() override { log.push_back("open"); }
    void PreviewClose() override { log.push_back("close"); }
    GameObject* point;
    std::vector<Reward> rewards;
    std::vector<std::string> log;
};

Reward Make(RewardType type, int32_t amount) {
    Reward r;
    r.type = type;
    r.amount = amount;
    return r;
}

// The three templates are registered in the constructor because the tests instantiate them by
// name. The canvas is as large as the screen, which lets the render test work out pixels from
// canvas positions.
class MapIconKitTest : public testsupport::PresentationTest {
protected:
    MapIconKitTest() : PresentationTest(400, 300) {
        RewardItem::RegisterTemplate();
        ItemPreviewer::RegisterTemplate();
        ChestBase::RegisterTemplate();
        canvas = engine::DefaultControls::CreateCanvas("Canvas", {400, 300});
    }
    // The new name matters: the tap test finds the preview as "Canvas/Preview".
    ItemPreviewer* Previewer() {
        GameObject* o = engine::Templates::Instantiate(ItemPreviewer::TemplateName, canvas);
        o->SetName("Preview");
        return o->GetComponent<ItemPreviewer>();
    }
    GameObject* Anchor(const std::string& name, engine::Vector2 at) {
        GameObject* o = engine::DefaultControls::CreateImage(canvas, name, {30, 30}, Color{0.2f, 0.6f, 1, 1});
        o->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        return o;
    }
    // Builds a button that carries the icon component T, which must have a selectionButton field.
    // The object stays inactive until that handle is set, so the component first becomes active
    // with its button in place. The name serves as object name and label, and gives the click path
    // "Canvas/" plus name.
    template <class T>
    T* Icon(const std::string& name) {
        GameObject* o = engine::DefaultControls::CreateButton(canvas, name, name);
        o->SetActive(false);
        auto* icon = o->AddComponent<T>();
        icon->selectionButton = o->GetComponent<engine::Button>()->handle<engine::Button>();
        o->SetActive(true);
        return icon;
    }
    GameObject* canvas = nullptr;
};

TEST_F(MapIconKitTest, PreviewShowsItsItemsThenClosesOnTime) {
    ItemPreviewer* preview = Previewer();
    Previewable chest(Anchor("Chest", {-100, 0}), {Make(RewardType::gold, 50), Make(RewardType::life, 2)});
    // Show calls PreviewOpen and moves to the chest's point at once, but the items come later:
    // none after 27 frames, two after 31, so they are built about half a second in.
    preview->Show(&chest, nullptr, true);
    EXPECT_TRUE(preview->gameObject().activeSelf());
    EXPECT_TRUE(preview->IsPreviewingSameObject(&chest));
    EXPECT_NEAR(preview->transform().position().x, chest.point->transform().position().x, 1e-3);
    EXPECT_EQ(chest.log, std::vector<std::string>{"open"});
    Frames(27);  // 0.45 s: not yet
    EXPECT_TRUE(preview->items.empty());
    Frames(4);
    ASSERT_EQ(preview->items.size(), 2u);
    EXPECT_EQ(preview->items[0]->countText->text(), "x50");
    EXPECT_EQ(preview->items[1]->countText->text(), "x2");
    EXPECT_EQ(preview->items[0]->rewardType(), RewardType::gold);
    EXPECT_EQ(preview->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name,
              "ItemPreviewIn");
    // Counted from Show, this is frame 176 and the items are still visible. Ten frames later, at
    // 186, they are hidden and the chest has had its close call.
    Frames(145);  // 2.4 s of showing
    EXPECT_TRUE(preview->items[0]->gameObject().activeSelf());
    Frames(10);
    EXPECT_FALSE(preview->items[0]->gameObject().activeSelf());
    EXPECT_EQ(chest.log, (std::vector<std::string>{"open", "close"}));
    // Closing has two stages. The previewable is told first, while the preview still counts as
    // open; the object goes inactive within the next 31 frames.
    EXPECT_TRUE(preview->IsPreviewing());
    Frames(31);
    EXPECT_FALSE(preview->IsPreviewing());
    EXPECT_FALSE(preview->gameObject().activeSelf());
}

TEST_F(MapIconKitTest, ASecondPreviewableReplacesTheFirstAndTheSameOneCloses) {
    ItemPreviewer* preview = Previewer();
    Previewable first(Anchor("First", {-100, 0}), {Make(RewardType::gold, 5)});
    Previewable second(Anchor("Second", {100, 40}), {Make(RewardType::potion, 3)});
    // The last argument decides whether amounts are shown: with false the item is built, but its
    // count text is switched off.
    preview->Show(&first, nullptr, false);
    Frames(40);
    ASSERT_EQ(preview->items.size(), 1u);
    EXPECT_FALSE(preview->items[0]->countText->gameObject().activeSelf());  // no count asked for
    // Changing to another previewable skips the closing wait. Within this one call the first is
    // told to close, its items are dropped, the second is told to open and the preview moves to
    // it. The new items again need their half second, hence the 40 frames below.
    preview->Show(&second, nullptr, true);
    EXPECT_EQ(first.log, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(second.log, std::vector<std::string>{"open"});
    EXPECT_TRUE(preview->items.empty());
    EXPECT_NEAR(preview->transform().position().y, second.point->transform().position().y, 1e-3);
    Frames(40);
    ASSERT_EQ(preview->items.size(), 1u);
    EXPECT_EQ(preview->items[0]->rewardType(), RewardType::potion);
    // The same one again: straight to closing.
    preview->Show(&second, nullptr, true);
    EXPECT_EQ(second.log, (std::vector<std::string>{"open", "close"}));
    Frames(32);
    EXPECT_FALSE(preview->IsPreviewing());
    // An override point wins over the previewable's own; ClosePreview shuts it at once.
    GameObject* elsewhere = Anchor("Elsewhere", {0, -90});
    // The first previewable sits at height 0 and the override at -90, so the position check can
    // tell which of them was used.
    preview->Show(&first, &elsewhere->transform(), true);
    EXPECT_NEAR(preview->transform().position().y, elsewhere->transform().position().y, 1e-3);
    preview->ClosePreview();
    EXPECT_FALSE(preview->gameObject().activeSelf());
    EXPECT_FALSE(preview->IsPreviewingSameObject(&first));
    // A null previewable is accepted and leaves the closed preview inactive.
    preview->Show(nullptr, nullptr, true);
    EXPECT_FALSE(preview->gameObject().activeSelf());
}

TEST_F(MapIconKitTest, ATapOnThePreviewClosesIt) {
    Previewable chest(Anchor("Chest", {0, 0}), {Make(RewardType::gold, 5)});
    ItemPreviewer* preview = Previewer();
    preview->Show(&chest, nullptr, true);
    Frames(40);
    // The tap comes after 40 frames, when the preview is open with its items. The chest is told at
    // once, and the preview itself is done within 32 frames, as when it closes on time.
    ASSERT_TRUE(driver->Click("Canvas/Preview")) << driver->lastError();
    EXPECT_EQ(chest.log, (std::vector<std::string>{"open", "close"}));
    Frames(32);
    EXPECT_FALSE(preview->IsPreviewing());
}

// Follows one chest through sound, delayed show, opening, a replaced animation and hiding. The
// delays are told apart by frame counts on both sides of the due time.
TEST_F(MapIconKitTest, ChestPlaysItsStatesAndSoundsAtTheDefaults) {
    KSingletoneAudioController::Instance();
    // The cast to a reference throws std::bad_cast when the audio device isn't a recorder, so the
    // test fails here and not at a later check.
    auto& recorder = dynamic_cast<engine::AudioRecorder&>(engine::Audio::device());
    GameObject* o = engine::Templates::Instantiate(ChestBase::TemplateName, canvas);
    auto* chest = o->GetComponent<ChestBase>();
    auto state = [chest] { return chest->animator->GetCurrentAnimatorStateInfo().name; };
    chest->defaultVolume = 0.8f;
    recorder.Clear();
    // The zeros ask for defaults: the recorded call has the chest's defaultVolume of 0.8 and a
    // pitch of 1, not silence.
    chest->PlaySound("TreasureChestOpen", 0, 0, 0);
    Frames(1);
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 0.8f);
    EXPECT_FLOAT_EQ(recorder.calls().back().pitch, 1);
    chest->defaultVolume = 1;
    // The delay of 0.5 s is 30 frames. After 20 the chest still idles, and after 32 it plays its
    // entrance.
    chest->Show(0.5f);
    Frames(20);
    EXPECT_EQ(state(), "TreasureChestIdle");
    Frames(12);
    EXPECT_EQ(state(), "TreasureChestIn");
    recorder.Clear();
    chest->Open();
    Frames(1);
    EXPECT_EQ(state(), "TreasureChestOpen");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_NE(recorder.calls().back().clip.find("TreasureChestOpen"), std::string::npos);
    EXPECT_FLOAT_EQ(recorder.calls().back().volume, 1);
    EXPECT_FLOAT_EQ(recorder.calls().back().pitch, 1);
    // A later animation replaces one still waiting.
    chest->PlayAnimation("TreasureChestClose", 1);
    chest->PlayAnimation("TreasureChestOut", 0.1f);
    Frames(70);
    EXPECT_EQ(state(), "TreasureChestOut");
    EXPECT_EQ(chest->nextAnimation, "TreasureChestOut");
    chest->Hide(true);
    Frames(25);
    EXPECT_NE(GameObject::Find("Utils/TreasureChest"), nullptr);  // half a second after Hide
    Frames(10);
    EXPECT_EQ(GameObject::Find("Utils/TreasureChest"), nullptr);
}

TEST_F(MapIconKitTest, IconSelectionStartsAtTheCurvesStartAndFades) {
    GameObject* o = engine::DefaultControls::CreateButton(canvas, "Icon", "");
    // Inactive while the button, image, indicator and curve are set, so the component doesn't
    // become active half wired.
    o->SetActive(false);
    auto* icon = o->AddComponent<IconSelection>();
    icon->selectionButton = o->GetComponent<engine::Button>()->handle<engine::Button>();
    icon->iconImage = o->GetComponent<engine::Image>()->handle<engine::Image>();
    GameObject* mark = engine::DefaultControls::CreateImage(o, "Mark", {10, 10}, Color{1, 0, 0, 0.5f});
    icon->selectedIndicator = mark->GetComponent<engine::Image>()->handle<engine::Image>();
    icon->animationDuration = 0.5f;
    // The curve runs from 0.1 to 0.9 and the mark starts at alpha 0.5. None of these values is 0
    // or 1, so the checks can tell a value read from the curve from a plain hidden or shown state.
    icon->animationCurve = SerializableAnimationCurve({{0, 0.1f, 0, 0}, {1, 0.9f, 0, 0}});
    o->SetActive(true);
    IconSelection* picked = nullptr;
    engine::SpritePtr sprite = RewardTypeIconResources::Shipped().GetRewardSprite(RewardType::gold);
    ASSERT_TRUE(sprite);
    // The final true makes the icon selected from the start, yet its indicator stands at the
    // curve's start, 0.1. The fade up to 0.9 needs the OnSelected call further down. Red stays 1,
    // since just the alpha is driven.
    icon->Init(
        3, sprite, [&](IconSelection* s) { picked = s; }, true);
    EXPECT_TRUE(icon->IsSelected());
    EXPECT_EQ(icon->index, 3);
    EXPECT_EQ(icon->iconImage->sprite(), sprite);
    auto alpha = [icon] { return icon->selectedIndicator->color().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.1f);
    EXPECT_FLOAT_EQ(icon->selectedIndicator->color().r, 1);
    ASSERT_TRUE(driver->Click("Canvas/Icon"));
    EXPECT_EQ(picked, icon);
    icon->OnSelected();
    // The fade lasts 0.5 s, or 30 frames: 10 frames in, the alpha lies between both ends, and
    // after 40 it rests on the curve's last value.
    Frames(10);
    EXPECT_GT(alpha(), 0.1f);
    EXPECT_LT(alpha(), 0.9f);
    Frames(30);
    EXPECT_FLOAT_EQ(alpha(), 0.9f);
    // The selected flag drops at once, while the indicator takes its time to fade back to 0.1.
    icon->OnDeselected();
    EXPECT_FALSE(icon->IsSelected());
    Frames(40);
    EXPECT_FLOAT_EQ(alpha(), 0.1f);
}

TEST_F(MapIconKitTest, TimedIconHidesWhenItsEndHasPassedAndCountsDown) {
    // Runs the whole case twice, once against UTC and once against local time. The end times are
    // built from the same clock that the flag names; mixing the two would shift them by the time
    // zone's offset.
    for (bool local : {false, true}) {
        const engine::DateTime now = local ? engine::DateTime::Now() : engine::DateTime::UtcNow();
        auto* gone = Icon<MapTimedIconHandler>("Gone");
        int clicked = 0, timedOut = 0;
        gone->Initialize(
            canvas, now - engine::TimeSpan::FromSeconds(1), [&] { ++clicked; }, local);
        gone->SetRemainingTime(now - engine::TimeSpan::FromSeconds(1), [&] { ++timedOut; });
        Frames(1);
        EXPECT_FALSE(gone->gameObject().activeSelf());
        EXPECT_EQ(timedOut, 1);
        // Switching the expired icon on again must not report a second time-out, so the count is
        // still 1 after 40 more frames.
        gone->gameObject().SetActive(true);
        Frames(40);
        EXPECT_EQ(timedOut, 1);

        auto* timed = Icon<MapTimedIconHandler>("Timed");
        GameObject* label =
            engine::DefaultControls::CreateText(&timed->gameObject(), "Timer", "", 16, Color::White());
        timed->timerText = label->GetComponent<engine::Text>()->handle<engine::Text>();
        // 3725 s is 1 hour, 2 minutes and 5 seconds, far enough ahead that the icon can't run out
        // during the test.
        timed->Initialize(
            canvas, now + engine::TimeSpan::FromSeconds(3725), [&] { ++clicked; }, local);
        EXPECT_EQ(&timed->gameObject(), canvas->children().front().get());  // first child of its root
        Frames(1);
        const std::string first = timed->timerText->text();
        EXPECT_FALSE(first.empty());
        // Blanking the label makes the next refresh visible: the text is still empty after 20
        // frames and filled again after 32, so the label isn't rewritten each frame.
        timed->timerText->SetText("");
        Frames(20);  // a third of a second: no refresh yet
        EXPECT_EQ(timed->timerText->text(), "");
        Frames(12);
        EXPECT_FALSE(timed->timerText->text().empty());
        ASSERT_TRUE(driver->Click("Canvas/Timed"));
        EXPECT_EQ(clicked, 1);
        // The next pass creates icons with the same names, so these must be gone before
        // "Canvas/Timed" is clicked again.
        GameObject::Destroy(&timed->gameObject());
        GameObject::Destroy(&gone->gameObject());
        Frames(1);
    }
}

TEST_F(MapIconKitTest, SidebarIconReportsEveryClickButActsOnlyWhenActive) {
    GameObject* mapObject = GameObject::Create("Map");
    // The map object stays inactive until its sidebar and the sidebar's toggle are connected.
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<KSceneMap>();
    auto* sidebar = mapObject->AddComponent<KQuestsSidebar>();
    GameObject* toggleObject = engine::DefaultControls::CreateToggle(canvas, "SidebarToggle", "Events");
    sidebar->sidebarButton = toggleObject->GetComponent<engine::Toggle>()->handle<engine::Toggle>();
    map->sideBar = sidebar->handle<KQuestsSidebar>();
    mapObject->SetActive(true);

    auto* icon = Icon<SidebarIconHandler>("Event");
    GameObject* inactive = GameObject::Create("Inactive", &icon->gameObject());
    icon->inactivePanel = inactive->handle();
    int acted = 0, other = 0;
    icon->selectionButton->onClick.AddListener([&] { ++other; });
    icon->SetStatus(false, "Soon");
    EXPECT_TRUE(inactive->activeSelf());
    // Setting a callback hides the inactive panel but doesn't make the icon active. The status is
    // still false, so the click below closes the sidebar and reaches the other listener without
    // running the callback.
    icon->SetCallback([&] { ++acted; });
    EXPECT_FALSE(inactive->activeSelf());
    sidebar->sidebarButton->SetIsOn(true);
    ASSERT_TRUE(driver->Click("Canvas/Event"));
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(other, 1);  // added to, not replaced
    EXPECT_FALSE(sidebar->isSidebarOpen());
    icon->SetStatus(true, "");
    EXPECT_FALSE(inactive->activeSelf());
    // The click before closed the sidebar, so it is opened again; otherwise the check that this
    // click closes it would pass by itself.
    sidebar->sidebarButton->SetIsOn(true);
    ASSERT_TRUE(driver->Click("Canvas/Event"));
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(sidebar->isSidebarOpen());
    // Without a map nothing runs.
    GameObject::Destroy(mapObject);
    Frames(1);
    ASSERT_TRUE(driver->Click("Canvas/Event"));
    EXPECT_EQ(acted, 1);
}

TEST_F(MapIconKitTest, MapIconsReplaceTheirClickAndShowTheirText) {
    auto* offer = Icon<MapOfferHandler>("Offer");
    GameObject* label =
        engine::DefaultControls::CreateText(&offer->gameObject(), "Title", "", 16, Color::White());
    offer->handlerText = label->GetComponent<engine::Text>()->handle<engine::Text>();
    int old = 0, now = 0;
    offer->selectionButton->onClick.AddListener([&] { ++old; });
    // Here the callback takes the place of what was on the button, unlike the sidebar icon, which
    // adds its own: the earlier listener isn't called.
    offer->SetCallback([&] { ++now; });
    ASSERT_TRUE(driver->Click("Canvas/Offer"));
    EXPECT_EQ(old, 0);
    EXPECT_EQ(now, 1);
    offer->SetStatus(true, "Sale");
    EXPECT_TRUE(offer->IsActive());
    EXPECT_EQ(offer->handlerText->text(), "Sale");
    // An empty text leaves the label as it was, so "Sale" stays after the status turns false.
    offer->SetStatus(false, "");
    EXPECT_EQ(offer->handlerText->text(), "Sale");
    // A null callback is allowed. The button can still be clicked, but the former callback no
    // longer runs.
    offer->SetCallback(nullptr);
    ASSERT_TRUE(driver->Click("Canvas/Offer"));
    EXPECT_EQ(now, 1);
}

// Four independent checks share this test, each with its own objects on the canvas.
TEST_F(MapIconKitTest, SmallHelpers) {
    // DestroySelf: deactivates or destroys, each time its object becomes active.
    GameObject* fading = GameObject::Create("Fading", canvas);
    fading->SetActive(false);
    auto* once = fading->AddComponent<DestroySelf>();
    once->timer = 0.5f;
    once->deactivate = true;
    fading->SetActive(true);
    // The timer of 0.5 s is 30 frames. The second activation must start it anew, or the object
    // would stay active.
    Frames(32);
    EXPECT_FALSE(fading->activeSelf());
    fading->SetActive(true);
    Frames(32);
    EXPECT_FALSE(fading->activeSelf());
    GameObject* doomed = GameObject::Create("Doomed", canvas);
    // With its default settings the component destroys the object instead of switching it off, at
    // some point between 55 and 65 frames.
    doomed->AddComponent<DestroySelf>();
    Frames(55);
    EXPECT_TRUE(GameObject::Find("Doomed"));
    Frames(10);
    EXPECT_FALSE(GameObject::Find("Doomed"));

    // TurnMeOff, from code or an animation event.
    GameObject* off = GameObject::Create("Off", canvas);
    off->AddComponent<TurnMeOff>()->Off();
    EXPECT_FALSE(off->activeSelf());

    // SpriteAspectRatioFitter covers its parent.
    GameObject* frame = engine::DefaultControls::CreateImage(canvas, "Frame", {300, 100}, Color::White());
    GameObject* art = GameObject::Create("Art", frame);
    // The scale of 2 is the base that the fitter multiplies. A 300 by 100 frame over a 100 by 100
    // sprite needs a factor of 3, which gives 6.
    art->transform().SetLocalScale({2, 2, 1});
    auto* fitter = art->AddComponent<SpriteAspectRatioFitter>();
    fitter->width = 100;
    fitter->height = 100;
    Frames(2);
    EXPECT_FLOAT_EQ(art->transform().localScale().x, 6);  // wider than tall: the width decides
    // Now the height decides: 400 / 100 is 4, times the base of 2 gives 8. Had the fitter
    // multiplied its own last result of 6, this would be 24.
    frame->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 400});
    Frames(1);
    EXPECT_FLOAT_EQ(art->transform().localScale().y, 8);
    // With no parent to cover, the fitter removes itself, while the object it sat on stays.
    GameObject* loose = GameObject::Create("Loose");
    auto* orphan = loose->AddComponent<SpriteAspectRatioFitter>();
    (void)orphan;
    Frames(2);
    EXPECT_EQ(loose->GetComponent<SpriteAspectRatioFitter>(), nullptr);

    // UIToggleSelectableAssigner gives the toggle its image.
    GameObject* toggle = engine::DefaultControls::CreateToggle(canvas, "Toggle", "");
    GameObject* look = engine::DefaultControls::CreateImage(canvas, "Look", {20, 20}, Color::White());
    look->SetActive(false);
    look->AddComponent<UIToggleSelectableAssigner>()->selectionToggle =
        toggle->GetComponent<engine::Toggle>()->handle<engine::Toggle>();
    look->SetActive(true);
    EXPECT_EQ(toggle->GetComponent<engine::Toggle>()->targetGraphic(), look->GetComponent<engine::Image>());
}

TEST_F(MapIconKitTest, ChestAndPreviewRenderHeadless) {
    GameObject* chestObject = engine::Templates::Instantiate(ChestBase::TemplateName, canvas);
    chestObject->transform().SetLocalPosition({-100, -60, 0});
    chestObject->GetComponent<ChestBase>()->Open();
    ItemPreviewer* preview = Previewer();
    Previewable chest(Anchor("Point", {60, 60}), {Make(RewardType::gold, 250), Make(RewardType::life, 3),
                                                  Make(RewardType::thunderbolt, 1)});
    preview->Show(&chest, nullptr, true);
    Frames(60);
    std::filesystem::create_directories("widget-render");
    EXPECT_TRUE(backend->SaveScreenshot("widget-render/chest-preview.png"));
    Draw();
    // The canvas centre is pixel (200, 150). The chest lies 100 to the left and 60 below it, and
    // the sample is taken 20 lower still, at (100, 70), to hit the chest's body.
    EXPECT_TRUE(Near(PixelAt(200 - 100, 150 - 60 - 20), engine::Color32{140, 84, 38, 255}, 12));
}

}  // namespace
