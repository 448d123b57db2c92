/*
 * Builds the loading scene and starts the start-up sequence that fits the platform. BuildScene
 * lays out the texts, hands their handles to the component and places the long-lived managers.
 * Start then launches FirstScene, which prepares connectivity and settings, shows the texts and
 * awaits the loader that Manager finds or creates. The loader's handle is static, so it is shared
 * by successive instances of this component.
 */
#include "shell/startup/KSceneLoadGame.h"

#include <cctype>
#include <string>

#include "analytics/FPSdata.h"
#include "analytics/KSingletoneFocusChange.h"
#include "analytics/SnowPlowLogger.h"
#include "backend/levels/LevelDownloader.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Clipboard.h"
#include "foundation/DeviceInfo.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KLocalization.h"
#include "foundation/LoadingDots.h"
#include "foundation/PlatformInfo.h"
#include "foundation/RemoteSettingsConfig.h"
#include "foundation/VersionInfo.h"
#include "integrations/KSingletoneNotifications.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayerPrefs.h"
#include "player/UserUniqueId.h"
#include "shell/startup/KLoadGameMobile.h"
#include "shell/startup/KLoadGameWeb.h"

using namespace engine;

namespace {

// Invariant upper case: ASCII letters only, other bytes (UTF-8 sequences) kept.
std::string UpperInvariant(std::string text) {
    // The range test leaves bytes above 127 alone, so "copié" becomes "COPIé" and its UTF-8
    // sequence stays whole.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Text* PlaceText(GameObject* canvas, const std::string& name, float size, Vector2 box, Vector2 position) {
    GameObject* object = DefaultControls::CreateText(canvas, name, "", size);
    auto* rt = object->GetComponent<RectTransform>();
    // Both anchors sit at the canvas centre, so the box is an absolute size and the position an
    // offset from the middle: {0, -420} lies 420 units below it.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(box);
    rt->SetAnchoredPosition(position);
    return object->GetComponent<Text>();
}

void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(20, 34, 58));
    auto* root = canvas->AddComponent<KSceneLoadGame>();
    root->loadingText = PlaceText(canvas, "LoadingText", 40, {300, 60}, {-20, 0})->handle<Text>();
    Text* dots = PlaceText(canvas, "LoadingDotsText", 40, {80, 60}, {120, 0});
    // Left-aligned, so the text keeps its left edge while its length changes.
    dots->SetAlignment(TextAnchor::MiddleLeft);
    root->loadingDotsText = dots->handle<Text>();
    Text* version = PlaceText(canvas, "AppVersion", 18, {500, 30}, {0, -420});
    version->gameObject().SetActive(false);
    root->appVersion = version->handle<Text>();
    // The id text is its own button: a tap copies the id.
    GameObject* uidButton = DefaultControls::CreateButton(canvas, "PlayerUid", "", {500, 36});
    auto* uidRt = uidButton->GetComponent<RectTransform>();
    uidRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    uidRt->SetAnchoredPosition({0, -450});
    // Reads as a caption, not as a button.
    if (auto* background = uidButton->GetComponent<Image>()) background->SetColor(Color{0, 0, 0, 0});
    Text* uid = uidButton->GetComponentInChildren<Text>();
    if (uid) {
        uid->SetColor(Color::White());
        uid->SetFontSize(18);
    }
    // Hidden until SetMetadata has an id to show; without one the row stays out of sight.
    uidButton->SetActive(false);
    // An empty handle is a valid state here: SetMetadata and CopyToClipboard both test the text
    // before they use it.
    root->playerUid = uid ? uid->handle<Text>() : Handle<Text>{};
    Handle<KSceneLoadGame> scene = root->handle<KSceneLoadGame>();
    uidButton->GetComponent<Button>()->onClick.AddListener([scene] {
        if (KSceneLoadGame* s = scene.get()) s->CopyToClipboard();
    });
    // The managers placed in the first scene, kept from then on.
    GameObject::Create("KSingletoneNotifications")->AddComponent<KSingletoneNotifications>();
    // This scene can be built again, for example when the web load sends the game back to it, so
    // an instance that already exists is kept and not doubled.
    if (!LiveOpsService::Instance()) GameObject::Create("LiveOpsService")->AddComponent<LiveOpsService>();
    if (!LevelDownloader::Instance()) GameObject::Create("LevelDownloader")->AddComponent<LevelDownloader>();
    if (!KSingletoneFocusChange::Instance())
        GameObject::Create("KSingletoneFocusChange")->AddComponent<KSingletoneFocusChange>();
    FPSdata::Place();
}

// The object a text belongs to, for showing it: the button around the id text.
GameObject* Shown(Text& text) {
    GameObject* object = &text.gameObject();
    // The id text sits under a button that was switched off as a whole, so activating the text
    // alone would leave it invisible. The version text has no button above it and is returned
    // itself.
    if (GameObject* parent = object->parent(); parent && parent->GetComponent<Button>()) return parent;
    return object;
}

}  // namespace

ILoadGame* KSceneLoadGame::Manager() {
    // The handle stores a Component, so the cast goes sideways to the ILoadGame base of the same
    // object. A null pointer casts to null, and a loader that is gone leads to a new one being
    // created below.
    if (auto* existing = dynamic_cast<ILoadGame*>(_manager.get())) return existing;
    // Objects cannot be created without a world; FirstScene then ends without a start-up sequence.
    if (!World::HasCurrent()) return nullptr;
    GameObject* logger = GameObject::Create("SnowPlowLogger");
    logger->AddComponent<SnowPlowLogger>();
    GameObject::DontDestroyOnLoad(logger);
    GameObject* host = GameObject::Create("GameObject");
    Component* loader = nullptr;
    // The editor and other platforms get the mobile sequence, since just the social platform
    // selects the web one.
    if (PlatformInfo::IsFbPlatform()) {
        loader = host->AddComponent<KLoadGameWeb>();
    } else {
        loader = host->AddComponent<KLoadGameMobile>();
    }
    _manager = loader->handle<Component>();
    return dynamic_cast<ILoadGame*>(loader);
}

void KSceneLoadGame::Start() {
    StartCoroutine(FirstScene());
}

Routine KSceneLoadGame::FirstScene() {
    InternetConnectivity::Init();
    RemoteSettingsConfig::Init();
    // Written once: later starts find a stored value and keep it, even if the device id has
    // changed since.
    if (KPlayerPrefs::GetFirstDeviceId().empty()) KPlayerPrefs::SetFirstDeviceId(DeviceInfo::GetDeviceID());
    if (Text* text = loadingText.get()) text->SetText(KLocalization::Get("scene_load_loading"));
    // Runs as its own coroutine, so the dots keep moving while StartInit is awaited below.
    if (Text* dots = loadingDotsText.get()) StartCoroutine(LoadingDots::Animate(*dots, 0.5f, ""));
    SetMetadata();
    if (ILoadGame* manager = Manager()) co_await manager->StartInit();
}

void KSceneLoadGame::SetMetadata() {
    if (Text* version = appVersion.get()) {
        version->SetText("App version: " + VersionInfo::Current().ToString());
        Shown(*version)->SetActive(true);
    }
    std::string id;
    if (UserUniqueId::TryGet(id)) {
        if (Text* uid = playerUid.get()) {
            uid->SetText("User ID: " + id);
            Shown(*uid)->SetActive(true);
        }
    }
}

void KSceneLoadGame::CopyToClipboard() {
    std::string id;
    Text* uid = playerUid.get();
    // The id is read again on each tap and not taken from the label, because the label shows the
    // confirmation after the first tap. A second tap therefore still copies the id.
    if (!UserUniqueId::TryGet(id) || !uid) return;
    Clipboard::Copy(id);
    uid->SetText(UpperInvariant(KLocalization::Get("copied_to_clipboard")));
}

void KSceneLoadGame::Register() {
    SceneManager::Register(kSceneName, BuildScene);
}

void KSceneLoadGame::ResetForTests() {
    // Destroys the whole host object and not just the component; clearing the handle then makes
    // the next Manager call build a new loader.
    if (Component* manager = _manager.get()) GameObject::Destroy(&manager->gameObject());
    _manager = {};
}
