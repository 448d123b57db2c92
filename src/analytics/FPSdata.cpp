/*
 * Samples the frame rate while a scene is being played and hands each sample to the analytics hub,
 * with an optional on-screen readout. Place builds the object asleep and StartReport wakes it;
 * Awake then claims the single instance, and Start subscribes to the scene events and launches the
 * sampling loop. The beginning of a scene load stops that loop, and its end starts a new one with
 * the count back at zero. SendFpsData decides when a sample is due, SendData takes it, and both
 * rely on activeScene and sendEvents describing the current visit.
 */
#include "analytics/FPSdata.h"

#include <cmath>
#include <limits>
#include <optional>

#include "analytics/KAnalyticsController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/PlatformInfo.h"
#include "shell/startup/KSceneLoading.h"

using namespace engine;

namespace {

struct SceneRule {
    const char* scene;
    float interval;
    int32_t cap;
};

// SceneGame, for example, samples 7 seconds apart while sendEvents is 0 to 30, so a visit yields
// at most 31 samples, the last about 211 seconds in.
constexpr SceneRule kRules[] = {
    {"SceneMap", 5, 24}, {"SceneGame", 7, 30}, {"SceneGarden", 5, 40}, {"SceneArena", 5, 24}, {"ScenePlay", 5, 24},
};
constexpr SceneRule kOtherScenes{"", 5, 6};

// The match is exact and case-sensitive, so a renamed scene silently falls back to the shorter run
// of kOtherScenes. The reference stays valid because both tables have static storage.
const SceneRule& RuleOf(const std::string& scene) {
    for (const SceneRule& rule : kRules)
        if (scene == rule.scene) return rule;
    return kOtherScenes;
}

// One frame's rate, truncated; none for a frame of no measurable length, whose rate is infinite.
std::optional<int32_t> RateOf(double frameSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(frameSeconds > 0)) return std::nullopt;
    const double rate = 1.0 / frameSeconds;
    // Casting a double beyond the int32_t range is undefined, so the rate is clamped first. An
    // ordinary 0.016 s frame gives 62.5, reported as 62.
    if (rate >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rate);
}

}  // namespace

float FPSdata::Interval(const std::string& scene) { return RuleOf(scene).interval; }
int32_t FPSdata::Cap(const std::string& scene) { return RuleOf(scene).cap; }

FPSdata* FPSdata::Create() {
    return Build(true)->GetComponent<FPSdata>();
}

void FPSdata::Place() {
    // Does nothing if a live instance exists or a placed object is still waiting to be woken, so
    // repeated calls build no second canvas.
    if (instance.get() || placed_.get()) return;
    GameObject* object = Build(false);
    GameObject::DontDestroyOnLoad(object);
    placed_ = object->handle();
}

void FPSdata::StartReport() {
    if (GameObject* object = placed_.get()) object->SetActive(true);
    placed_ = {};
}

GameObject* FPSdata::Build(bool active) {
    GameObject* canvas = DefaultControls::CreateCanvas("FPSdata", {540, 960});
    // Put to sleep before the component is added below, so the component joins an already inactive
    // object.
    if (!active) canvas->SetActive(false);
    // Above every scene's canvases and the popups.
    if (auto* c = canvas->GetComponent<Canvas>()) c->SetSortingOrder(30000);
    // A dark box under the top bar keeps the numbers readable over any scene.
    GameObject* box = DefaultControls::CreateImage(canvas, "FPSBox", {150, 34}, Color{0, 0, 0, 0.55f});
    auto* boxRt = box->GetComponent<RectTransform>();
    boxRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    boxRt->SetPivot({0.5f, 1});
    boxRt->SetAnchoredPosition({0, -132});
    GameObject* indicator = DefaultControls::CreateImage(box, "SendIndicator", {18, 18}, Color::FromRGBA8(255, 70, 70));
    auto* indicatorRt = indicator->GetComponent<RectTransform>();
    indicatorRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    indicatorRt->SetAnchoredPosition({17, 0});
    indicator->GetComponent<Image>()->SetEnabled(false);
    GameObject* text = DefaultControls::CreateText(box, "FPSText", "", 24, Color::FromRGBA8(120, 255, 120));
    auto* textRt = text->GetComponent<RectTransform>();
    textRt->SetAnchors({0, 0.5f}, {0, 0.5f});
    textRt->SetPivot({0, 0.5f});
    // The text starts 32 from the box's left edge and is 116 wide, ending at 148 inside the box's
    // 150; a larger font or longer text needs both sizes changed.
    textRt->SetSizeDelta({116, 34});
    textRt->SetAnchoredPosition({32, 0});
    text->GetComponent<Text>()->SetAlignment(TextAnchor::MiddleLeft);
    auto* data = canvas->AddComponent<FPSdata>();
    // These handles are filled in after the component is added, so code that needs them belongs in
    // Start or later, not in Awake.
    data->fpsText = text->GetComponent<Text>()->handle<Text>();
    data->sendIndicator = indicator->GetComponent<Image>()->handle<Image>();
    return canvas;
}

void FPSdata::Awake() {
    // The first copy wins: a later one destroys its own object and leaves instance alone.
    if (FPSdata* live = instance.get(); live && live != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    instance = handle<FPSdata>();
}

void FPSdata::Start() {
    if (instance != this) return;
    GameObject::DontDestroyOnLoad(&gameObject());
    // Decided once, here. Turning FPS_on on later starts the sampling but does not bring up the
    // display.
    debug = PlatformInfo::IsDevelopmentBuild() && FPS_on;
    // The box goes with the text it backs.
    if (Text* text = fpsText.get()) {
        GameObject* shown = text->gameObject().parent() ? text->gameObject().parent() : &text->gameObject();
        shown->SetActive(debug);
    }
    activeScene = SceneManager::ActiveSceneName();
    // The listeners hold a handle instead of this, so a call that arrives after the component is
    // gone finds null and does nothing.
    Handle<FPSdata> self = handle<FPSdata>();
    beginLoadToken_ = KSceneLoading::SceneBeginLoad.AddListener([self] {
        if (FPSdata* data = self.get()) data->OnSceneBeginLoading();
    });
    sceneLoadedToken_ = SceneManager::AddSceneLoaded([self](const std::string& scene) {
        if (FPSdata* data = self.get()) data->OnSceneLoaded(scene);
    });
    platform = PlatformInfo::GetPlayingPlatform();
    fpsCoroutine = StartCoroutine(SendFpsData());
}

void FPSdata::Update() {
    if (!debug || !FPS_on) return;
    if (auto rate = RateOf(Time::unscaledDeltaTime())) {
        fps = static_cast<float>(*rate);
        if (Text* text = fpsText.get()) text->SetText("FPS: " + std::to_string(*rate));
    }
}

void FPSdata::OnDestroy() {
    Unsubscribe();
    // A duplicate being destroyed must not clear the handle to the surviving copy.
    if (instance == this) instance = {};
}

void FPSdata::Unsubscribe() {
    if (beginLoadToken_) KSceneLoading::SceneBeginLoad.RemoveListener(beginLoadToken_);
    if (sceneLoadedToken_) SceneManager::RemoveSceneLoaded(sceneLoadedToken_);
    // Zero means not subscribed, so a copy that never got through Start, or a second call, removes
    // nothing.
    beginLoadToken_ = sceneLoadedToken_ = 0;
}

void FPSdata::OnSceneBeginLoading() {
    StopCoroutine(fpsCoroutine);
}

void FPSdata::OnSceneLoaded(const std::string& scene) {
    // Stopped here as well, since a loop still running would sample alongside the new one.
    StopCoroutine(fpsCoroutine);
    activeScene = scene;
    sendEvents = 0;
    fpsCoroutine = StartCoroutine(SendFpsData());
}

bool FPSdata::SendData() {
    auto rate = RateOf(Time::unscaledDeltaTime());
    if (!rate) return false;
    fps = static_cast<float>(*rate);
    if (KAnalyticsController* hub = KAnalyticsController::Instance()) hub->EvFPSCounter(*rate, activeScene, platform);
    // The light lasts one second and the shortest interval is 5, so it is out again before the
    // loop's next sample.
    if (debug) StartCoroutine(sendCircle());
    ++sendEvents;
    return true;
}

Routine FPSdata::SendFpsData() {
    // Lets the first second after a scene load pass unsampled.
    co_await WaitForSeconds(1.0f);
    for (;;) {
        // While the switch is off or the cap is passed this only waits, so a switch-on counts
        // from the next frame.
        if (FPS_on && sendEvents <= Cap(activeScene) && SendData()) co_await WaitForSeconds(Interval(activeScene));
        co_await NextFrame();
    }
}

Routine FPSdata::sendCircle() {
    if (Image* indicator = sendIndicator.get()) indicator->SetEnabled(true);
    co_await WaitForSeconds(1.0f);
    // Looked up again because the image may have been destroyed during the wait.
    if (Image* indicator = sendIndicator.get()) indicator->SetEnabled(false);
}
