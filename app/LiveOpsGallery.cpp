/*
 * Fills one canvas with live-op widgets made from templates, hands them fixed sample rewards and
 * end times, and labels some with captions. StartLiveOpsGallery registers the widget templates
 * before it loads the scene, because Build makes most of its widgets from templates. Each
 * templated widget sits in its own null check, so one that cannot be made leaves a gap and the
 * rest still appear.
 */
#include "LiveOpsGallery.h"

#include "LevelStart.h"

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "liveops/previews/ClickRewardPreview.h"
#include "liveops/previews/RewardChestWithPreview.h"
#include "liveops/previews/RewardPreview.h"
#include "liveops/ui/EventBanner.h"
#include "liveops/ui/LiveOpsUITemplates.h"
#include "liveops/ui/TimerUI.h"
#include "player/KPlayer.h"
#include "shell/popups/MapTimedIconHandler.h"

using namespace engine;

namespace {

constexpr const char* kSceneName = "LiveOpsGallery";

// Passes null through, so a call can wrap Templates::Instantiate and be tested in the same `if`.
// An object that is given must have a RectTransform.
GameObject* Place(GameObject* o, Vector2 at) {
    if (o) o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
    return o;
}

GameObject* Caption(GameObject* canvas, const char* text, Vector2 at) {
    GameObject* label =
        DefaultControls::CreateText(canvas, "Caption", text, 18, Color{0.75f, 0.75f, 0.9f, 1});
    label->GetComponent<RectTransform>()->SetSizeDelta({250, 24});
    label->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleCenter);
    return Place(label, at);
}

void Build(Scene&) {
    // The clock is read once, so every end time below counts from the same instant: the banner's
    // 51 hours, the map icon's 95 minutes and the text timer's 4 minutes 30 seconds.
    const DateTime now = TimeProvider::Current().Now();
    // May be null, so each use below checks it; the banner then gets an empty title and no image.
    const auto defaults = KPlayer::GetSkin(KSkinEvent::DEFAULT);
    const std::vector<Reward> rewards = {Reward::AsStored(RewardType::gold, 250),
                                         Reward::AsStored(RewardType::thunderbolt, 2),
                                         Reward::AsStored(RewardType::infinity_lives, 90)};

    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color{0.1f, 0.08f, 0.2f, 1});
    GameObject* title = DefaultControls::CreateText(canvas, "Title", "Live-op widgets", 36, Color::White());
    Place(title, {0, 430})->GetComponent<RectTransform>()->SetSizeDelta({440, 56});

    if (GameObject* banner = Place(Templates::Instantiate(EventBanner::TemplateName, canvas), {0, 350})) {
        banner->GetComponent<EventBanner>()->Initialize(defaults ? defaults->GetText("title") : std::string(),
                                                        defaults ? defaults->GetImage("banner") : nullptr,
                                                        now.AddHours(51), nullptr);
    }

    if (GameObject* icon =
            Place(Templates::Instantiate(LiveOpsUITemplates::EventMapButton, canvas), {-150, 250})) {
        auto* timed = icon->GetComponent<MapTimedIconHandler>();
        timed->Initialize(nullptr, now.AddMinutes(95), nullptr, true);
        // The icon keeps its template's look unless it has an Image and the default skin was
        // found.
        if (auto* image = icon->GetComponent<Image>(); image && defaults) {
            image->SetSprite(defaults->GetImage("icon"));
            image->SetColor(Color::White());
            image->SetType(Image::Type::Simple);
        }
    }

    GameObject* hurryText =
        DefaultControls::CreateText(canvas, "HurryTimer", "", 26, Color{1, 0.85f, 0.3f, 1});
    hurryText->GetComponent<RectTransform>()->SetSizeDelta({240, 40});
    hurryText->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleCenter);
    Place(hurryText, {110, 255});
    // The controller is loaded and both handles are set before Initialize, so the timer has its
    // text and its animation from the moment it starts counting.
    auto* hurry = hurryText->AddComponent<Animator>();
    hurry->LoadController("TimerUIHurry");
    auto* timer = hurryText->AddComponent<TimerUI>();
    timer->text = hurryText->GetComponent<Text>()->handle<Text>();
    timer->hurryAnimation = hurry->handle<Animator>();
    timer->Initialize(now.AddMinutes(4).AddSeconds(30), 10, false, "Ends in {0}");

    if (GameObject* press = Place(Templates::Instantiate(RewardPreview::TemplateName, canvas), {-130, -10})) {
        auto* preview = press->GetComponent<RewardPreview>();
        preview->Initialize({rewards[0], rewards[1]});
        // Opens the bubble directly, so the preview shows its gold and thunderbolt without anyone
        // holding it.
        preview->ShowBubble();
        Caption(canvas, "hold to see", {-130, -72});
    }
    if (GameObject* tap =
            Place(Templates::Instantiate(ClickRewardPreview::TemplateName, canvas), {130, -130})) {
        auto* preview = tap->GetComponent<ClickRewardPreview>();
        preview->Initialize({rewards[2], rewards[0]});
        // Pressing the button runs the same path as a player's tap, so the gallery also exercises
        // the button's wiring. It comes after Initialize, so the bubble has its rewards when it
        // opens.
        preview->button->Press();
        Caption(canvas, "tap to toggle", {130, -172});
    }
    if (GameObject* open =
            Place(Templates::Instantiate(RewardChestWithPreview::TemplateName, canvas), {-130, -330})) {
        auto* chest = open->GetComponent<RewardChestWithPreview>();
        // The chest is put into its preview mode with all three rewards before its inner preview
        // is asked for the bubble.
        chest->InitializeAsRewardPreview(rewards);
        chest->rewardPreview->ShowBubble();
        Caption(canvas, "placing 1", {-130, -400});
    }
    if (GameObject* claim =
            Place(Templates::Instantiate(RewardChestWithPreview::TemplateName, canvas), {130, -330})) {
        // The same template in its other mode: this chest gets a callback in place of rewards, and
        // the callback just writes a log line.
        claim->GetComponent<RewardChestWithPreview>()->InitializeAsClaimButton(
            [] { Log::Info("LiveOpsGallery: the chest's claim was tapped"); });
        Caption(canvas, "ready to claim", {130, -400});
    }
}

}  // namespace

void StartLiveOpsGallery() {
    // Must come before LoadScene, as Build instantiates the templates. The scene also has to be
    // registered under its name before it can be loaded by it.
    RegisterWidgetTemplates();
    SceneManager::Register(kSceneName, Build);
    SceneManager::LoadScene(kSceneName);
}
