/*
 * Builds the intro scene in code, then runs it until it hands over to another scene. BuildScene
 * fills in the component's handles while the canvas is inactive, so Awake, which hides the skip
 * button and starts its timer, finds them set. The animation events registered in Awake drive the
 * captions, the sounds and the ending, and a click on the skip button reaches the same GoToMap.
 * Update sums the watch time between Awake and GoToMap, which reports it, clears the popup
 * controller's intro flag and loads the next scene.
 */
#include "shell/startup/KIntroSceneController.h"

#include "analytics/EvFunnel.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/TimeProvider.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/KSceneController.h"
#include "shell/startup/KSceneLoading.h"

using namespace engine;

namespace {

constexpr Vector2 kStage{960, 540};
// The clip has the stage's 16:9 shape, so the picture is scaled by 2.5 both ways (384 to 960, 216
// to 540) and is not distorted. Change one size and the other must follow.
constexpr int kClipWidth = 384, kClipHeight = 216;

void LogFunnel(const char* step) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
        pipeline->LogEvent(FHAnalytics::EvFunnel(step, "step", "FTUE"));
}

void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", kStage);
    // The whole story stays on screen whatever the window's shape: the bars are black.
    canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    DefaultControls::CreatePanel(canvas, "Background", Color::Black());

    GameObject* video = GameObject::Create("Video", canvas);
    video->AddComponent<RectTransform>();
    engine::PlaceAt(video, {0.5f, 0.5f}, kStage, {0, 0});
    // The picture the player draws into and the screen shows, as made for the clip.
    auto picture = Texture2D::Create(kClipWidth, kClipHeight, "IntroPicture");
    auto* screen = video->AddComponent<RawImage>();
    // The picture covers the whole stage, so it is kept out of the pointer's hit tests.
    screen->SetRaycastTarget(false);
    screen->SetTexture(picture);
    auto* player = video->AddComponent<VideoPlayer>();
    player->SetTargetTexture(picture);
    player->SetClipPath("Video/intro");

    GameObject* caption = DefaultControls::CreateText(canvas, "Caption", "", 28);
    engine::PlaceAt(caption, {0.5f, 0}, {880, 90}, {0, 16});
    auto* text = caption->GetComponent<Text>();
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);

    GameObject* skip = DefaultControls::CreateButton(canvas, "SkipButton", KLocalization::Get("intro_skip"), {160, 60});
    engine::PlaceAt(skip, {1, 1}, {160, 60}, {-24, -24});

    // Woken once its parts are wired, so the controller's creation finds its skip button.
    canvas->SetActive(false);
    auto* root = canvas->AddComponent<KIntroSceneController>();
    root->caption = text->handle<Text>();
    root->skipButton = skip->GetComponent<Button>()->handle<Button>();
    // The listener holds a handle and not a raw pointer, so a click that arrives after the
    // controller is gone does nothing.
    skip->GetComponent<Button>()->onClick.AddListener([self = root->handle<KIntroSceneController>()] {
        if (KIntroSceneController* intro = self.get()) intro->GoToMap(1);
    });
    canvas->AddComponent<Animator>()->LoadController("IntroScene");
    canvas->SetActive(true);
}

}  // namespace

void KIntroSceneController::Register() { SceneManager::Register(kSceneName, BuildScene); }

void KIntroSceneController::Awake() {
    AnimationEvents::Register(*this, "SetCurrentSceneCount",
                              [this](const AnimationEvent& e) { SetCurrentSceneCount(e.intParameter); });
    AnimationEvents::Register(*this, "PlayAudioCue",
                              [this](const AnimationEvent& e) { PlayAudioCue(e.stringParameter); });
    AnimationEvents::Register(*this, "GoToMap", [this](const AnimationEvent& e) { GoToMap(e.intParameter); });

    // A device already in LandscapeRight is left as it is, which spares the player a half turn;
    // from another orientation the screen is set to LandscapeLeft.
    if (Screen::orientation() != ScreenOrientation::LandscapeRight)
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Raised for the length of the intro. GoToMap lowers it again, so a new way out of this scene
    // has to go through GoToMap or clear the flag itself.
    if (auto* popups = KSingletonePopupController::Instance()) popups->introAnimActive = true;
    if (Button* skip = skipButton.get()) skip->gameObject().SetActive(false);
    StartCoroutine(ShowSkipButtonLater());
    // Two measures of the intro start here: this clock reading, from which GoToMap takes the
    // elapsed time, and the frame time that Update adds up once introStarted is set. They can
    // differ, so both are reported.
    introStartTime = TimeProvider::Current().Now();
    introStarted = true;
    LogFunnel("Intro started");
}

Routine KIntroSceneController::ShowSkipButtonLater() {
    co_await WaitForSeconds(kSkipButtonDelay);
    if (Button* skip = skipButton.get()) skip->gameObject().SetActive(true);
}

void KIntroSceneController::Update() {
    if (introStarted) introWatchDuration += Time::deltaTime();
}

void KIntroSceneController::GoToMap(int skipped) {
    // The skip and the timeline's end may meet in one frame: the map is asked for once.
    if (ended_) return;
    ended_ = true;
    // Stops Update from adding more frame time, so the duration reported below is final.
    introStarted = false;
    introSkipTime = TimeProvider::Current().Now();
    const TimeSpan introDuration = introSkipTime - introStartTime;
    // The skip button passes 1, which is reported as true; another value from the timeline is
    // reported as false. sceneCounter tells which picture was showing at that moment.
    if (auto* hub = KAnalyticsController::Instance())
        hub->EvIntroSkipped(introDuration, skipped == 1, introWatchDuration, sceneCounter, "intro");
    LogFunnel("Intro ended");
    if (auto* popups = KSingletonePopupController::Instance()) popups->introAnimActive = false;
    // Until the world map is part of the game, the players it would take in arrive home (or at
    // the title): an unknown scene would leave the finished intro on screen.
    if (SceneManager::IsRegistered(KSceneController::sceneMap)) {
        KSceneLoading::LoadScene(KSceneController::sceneMap);
        return;
    }
    // The home screen is preferred when it is registered; otherwise the title scene is loaded
    // without a check.
    const bool home = SceneManager::IsRegistered(KSceneController::sceneHomescreen);
    const char* instead = home ? KSceneController::sceneHomescreen : KSceneController::scenePlay;
    Log::Warning(std::string("IntroScene: the world map is not part of this build; going to ") + instead);
    KSceneLoading::LoadScene(instead);
}

void KIntroSceneController::SetCurrentSceneCount(int currentScene) {
    sceneCounter = currentScene;
    // The localization key is built from the number, so picture 3 shows "intro_story_3". A new
    // picture in the timeline needs a text under the matching key.
    if (Text* text = caption.get()) text->SetText(KLocalization::Get("intro_story_" + std::to_string(currentScene)));
}

void KIntroSceneController::PlayAudioCue(const std::string& clip) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip, 1, 1);
}
