/*
 * Builds the title scene in code and runs it. BuildScene lays out the canvas and stores handles to
 * the parts on the KScenePlay component; Start and its two coroutines then work through those
 * handles, each checked before use. FirstFrame runs the entry steps in order: update check,
 * consent layout, account deletion and the what's-new check, while RefreshSocialButton keeps
 * polling the social login. privacyPolicyAccepted decides the layout and where the play button
 * leads, and fbCheck remembers the login state the social button was last set up for. Scenes are
 * left through KSceneLoading::LoadScene.
 */
#include "shell/startup/KScenePlay.h"

#include <string>

#include "analytics/EvAcceptTc.h"
#include "analytics/EvFunnel.h"
#include "analytics/KAnalyticsController.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "backend/AccountDeletionManager.h"
#include "engine/Engine.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/Text.h"
#include "foundation/ABTestingController.h"
#include "foundation/Extensions.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KLocalizationElement.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/PlatformInfo.h"
#include "foundation/UrlOpener.h"
#include "foundation/VersionInfo.h"
#include "gameplay/KMetaData.h"
#include "gameplay/MarbleArt.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"
#include "shell/popups/ForcedUpdate.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupAccountDeletion.h"
#include "shell/popups/WhatsNewController.h"
#include "shell/startup/KSceneController.h"
#include "shell/startup/KSceneLoading.h"
#include "social/network/KSingletoneFacebook.h"

using namespace engine;

namespace {

using PopupType = KSingletonePopupController::PopupType;
using DeletionState = PopupAccountDeletion::DataDeletionState;

// May be null, so callers test the result each time instead of keeping it.
KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                  Vector2 box, Vector2 position, Color colour = Color::White()) {
    GameObject* object = DefaultControls::CreateText(parent, name, text, size, colour);
    engine::PlaceAt(object, {0.5f, 0.5f}, box, position);
    return object;
}

// A button whose label follows a text key.
Button* KeyedButton(GameObject* parent, const std::string& name, const std::string& key, Vector2 size) {
    GameObject* object = DefaultControls::CreateButton(parent, name, KLocalization::Get(key), size);
    // The text object is expected as the button's first child; a button without one is returned
    // without a localisation element. SetFBButtons relies on the same layout when it swaps the
    // key.
    if (GameObject* label = object->childCount() > 0 ? object->GetChild(0) : nullptr) {
        auto* element = label->AddComponent<KLocalizationElement>();
        element->localizedKey = key;
        if (auto* text = label->GetComponent<Text>()) element->richTextLabel = text->handle<Text>();
    }
    return object->GetComponent<Button>();
}

// A consent link: an object holding its button.
GameObject* ConsentLink(GameObject* parent, const std::string& name, const std::string& key, float x) {
    GameObject* holder = GameObject::Create(name, parent);
    holder->AddComponent<RectTransform>();
    engine::PlaceAt(holder, {0.5f, 0}, {200, 56}, {x, 40});
    GameObject* button = &KeyedButton(holder, "Button", key, {200, 56})->gameObject();
    engine::PlaceAt(button, {0.5f, 0.5f}, {200, 56}, {0, 0});
    // Hidden from the start. CheckButtonVisibility switches the holder, and the button inside goes
    // with it.
    holder->SetActive(false);
    return holder;
}

// Leaves the layout in its neutral state: the social button and the consent parts are inactive
// until Start's coroutines decide about them. A part whose handle is not set on `root` here is
// skipped later, since the methods test each handle.
void BuildScene(Scene&) {
    GameObject* canvas = DefaultControls::CreateCanvas("Canvas", {540, 960});
    DefaultControls::CreatePanel(canvas, "Background", Color::FromRGBA8(28, 44, 86));
    auto* root = canvas->AddComponent<KScenePlay>();

    // The logo: the game's name on a band of marbles.
    GameObject* logo = GameObject::Create("Logo", canvas);
    logo->AddComponent<RectTransform>();
    engine::PlaceAt(logo, {0.5f, 1}, {500, 260}, {0, -40});
    const Color marbles[] = {Color::FromRGBA8(230, 60, 60), Color::FromRGBA8(250, 200, 40),
                             Color::FromRGBA8(60, 170, 80), Color::FromRGBA8(60, 120, 230),
                             Color::FromRGBA8(170, 80, 200)};
    // Centres the five marbles on the logo: `i - 2` runs from -2 to 2, giving x from -140 to 140
    // in steps of 70.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Marble" + std::to_string(i);
        GameObject* marble = DefaultControls::CreateImage(logo, name, {56, 56}, Color::White());
        marble->GetComponent<Image>()->SetSprite(
            MarbleArt::Marble("Title" + name, marbles[i], MarbleArt::Pattern::Plain, Color::White()));
        engine::PlaceAt(marble, {0.5f, 1}, {56, 56}, {static_cast<float>(i - 2) * 70.0f, -10});
    }
    Label(logo, "Title", "MARBLE", 84, {500, 110}, {0, -20});
    Label(logo, "Subtitle", "SHOOTER", 34, {500, 50}, {0, -80}, Color::FromRGBA8(250, 200, 40));
    GameObject* chinese = Label(logo, "ChineseGameName", "弹珠射手", 40, {500, 50}, {0, -125});
    // Start shows this line only when the active language is "CH".
    root->chineseGameName = chinese->handle();

    // The middle buttons, placed by consent state; their buttons stack up from its bottom, so
    // the consent below gets room when the container moves up.
    GameObject* mid = GameObject::Create("MidButtons", canvas);
    mid->AddComponent<RectTransform>();
    // Starts at the accepted position but with the not-accepted size. MidButtonsPosition sets a
    // size only before consent, so this one also holds for the accepted layout.
    root->midButtons =
        engine::PlaceAt(mid, {0.5f, 0}, KScenePlay::kMidButtonsNotAcceptedSize, KScenePlay::kMidButtonsAccepted)
            ->handle<RectTransform>();
    Button* play = KeyedButton(mid, "PlayButton", "play", {300, 110});
    engine::PlaceAt(&play->gameObject(), {0.5f, 0}, {300, 110}, {0, 250});
    if (auto* text = play->gameObject().GetComponentInChildren<Text>()) text->SetFontSize(48);
    Button* settings = KeyedButton(mid, "SettingsButton", "settings", {240, 64});
    // The 64-high buttons sit at 170, 90 and 10, steps of 80 that leave gaps of 16 between them.
    engine::PlaceAt(&settings->gameObject(), {0.5f, 0}, {240, 64}, {0, 170});
    root->settingsGameButton = settings->handle<Button>();
    GameObject* social = GameObject::Create("FbButtonRoot", mid);
    social->AddComponent<RectTransform>();
    engine::PlaceAt(social, {0.5f, 0}, {240, 64}, {0, 90});
    Button* fb = KeyedButton(social, "FbButton", "save_progress", {240, 64});
    engine::PlaceAt(&fb->gameObject(), {0.5f, 0.5f}, {240, 64}, {0, 0});
    root->fbButton = fb->handle<Button>();
    root->fbButtonRoot = social->handle();
    social->SetActive(false);  // until the social network's SDK is ready
    // The Apple sign-in belongs to the iOS build only.
    if (PlatformInfo::IsIOS()) {
        // appleButton is set only in this branch; elsewhere its handle gives no object and
        // CheckButtonVisibility returns at once.
        Button* apple = KeyedButton(mid, "AppleButton", "sign_in_apple", {240, 64});
        engine::PlaceAt(&apple->gameObject(), {0.5f, 0}, {240, 64}, {0, 10});
        apple->onClick.AddListener(
            [] { KDebug::LogWarning("Apple sign-in is not available on this build"); });
        root->appleButton = apple->gameObject().handle();
    }

    // The on-screen consent, below the middle buttons.
    GameObject* policy = Label(canvas, "PolicyText", KLocalization::Get("title_consent"), 20, {480, 60},
                               {0, 0}, Color{0.85f, 0.88f, 1, 1});
    // Label has placed the text around the canvas centre; this second placement ties it to the
    // bottom edge, above the two links.
    engine::PlaceAt(policy, {0.5f, 0}, {480, 60}, {0, 110});
    policy->SetActive(false);
    root->policyTextButton = policy->handle();
    root->tacButton = ConsentLink(canvas, "TacButton", "terms_and_conditions", -110)->handle();
    root->ppButton = ConsentLink(canvas, "PpButton", "privacy_policy", 110)->handle();

    GameObject* buttons = GameObject::Create("ButtonsRoot", canvas);
    buttons->AddComponent<RectTransform>();
    // An empty holder in the top right corner; FirstFrame hands it to the what's-new check.
    root->buttonsRoot = engine::PlaceAt(buttons, {1, 1}, {200, 120}, {-20, -20})->handle<RectTransform>();

    Handle<KScenePlay> scene = root->handle<KScenePlay>();
    // Captures a handle, not the raw pointer, so a click that arrives after the component is gone
    // does nothing.
    play->onClick.AddListener([scene] {
        if (KScenePlay* s = scene.get()) s->PlayButtonClick();
    });
}

}  // namespace

void KScenePlay::Register() {
    SceneManager::Register(kSceneName, BuildScene);
}

// The order matters in two places: fbCheck must be set before RefreshSocialButton starts, and
// SetMusic must read firstGameEnter before FirstFrame sets it.
void KScenePlay::Start() {
    // The orientation keeper lives across scenes from the first menu scene on.
    KSceneController::Instance();
    if (GameObject* chinese = chineseGameName.get())
        chinese->SetActive(KLocalization::activeLanguage() == "CH");
    if (auto* popups = Popups()) popups->HideAllPopups();
    // Deliberately the opposite of the real login state, so the first SetFBButtons call sees a
    // difference and sets up the label and the click action.
    fbCheck = !KSingletoneFacebook::Instance().IsFbLoggedIn();
    StartCoroutine(RefreshSocialButton());
    if (auto* audio = KSingletoneAudioController::Instance()) audio->SetMusic(firstGameEnter);
    if (KPlayerPrefs::GetFirstSceneEntered())
        if (auto* hub = KAnalyticsController::Instance()) hub->EvFirstSceneEnter();
    StartCoroutine(FirstFrame());
}

// Polling picks up a login, a logout or an SDK that became ready without any callback. The loop
// has no exit of its own.
Routine KScenePlay::RefreshSocialButton() {
    for (;;) {
        SetFBButtons(KSingletoneFacebook::Instance().IsFbLoggedIn());
        co_await WaitForSeconds(kSocialRefresh);
    }
}

// Steps that open popups run from top to bottom, and the only wait is the one for DeleteData, so
// just the what's-new check is held back by it.
Routine KScenePlay::FirstFrame() {
    if (auto* hub = KAnalyticsController::Instance()) hub->SetRetensionDayUA();
    if (Button* settings = settingsGameButton.get())
        settings->onClick.AddListener([] {
            if (auto* popups = Popups()) popups->ShowPopupNow(PopupType::SettingsPopup, {}, true);
        });
    // The event goes out only while the flag is unset; setting the flag right after keeps a later
    // run that sees it from sending the event again.
    if (!firstGameEnter)
        if (auto* hub = KAnalyticsController::Instance()) hub->EvStartApp();
    firstGameEnter = true;

    if (!PlatformInfo::IsGpgs() && !PlatformInfo::IsWebGLPlatform()) {
        // The running version is stored first because the comparison reads it back. Equal versions
        // open no popup, and CheckForcedUpdate runs whatever the comparison gave.
        KGameSettings::currentForceUpdateVersion = VersionInfo::Current().ToInt();
        if (KGameSettings::currentForceUpdateVersion < KGameSettings::newForceUpdateVersion)
            if (auto* popups = Popups()) popups->ShowPopupNow(PopupType::PopupUpdateGame, {}, true);
        ForcedUpdate::Instance().CheckForcedUpdate();
    }

    if (ABTestingController::GetBoolValue(ABTestingVariable::UxUiAll)) {
        // Must come before the calls below: MidButtonsPosition and CheckButtonVisibility both read
        // this member. When the test value is off, none of this runs and the consent parts stay
        // hidden as built.
        privacyPolicyAccepted = KPlayerPrefs::GetPrivacyPolicyAccepted();
        MidButtonsPosition();
        // The two flags are "consent part" and "social button". The Apple button passes false for
        // both, so it simply appears once consent is given.
        CheckButtonVisibility(fbButtonRoot.get(), false, true);
        CheckButtonVisibility(appleButton.get(), false, false);
        CheckButtonVisibility(tacButton.get(), true, false);
        CheckButtonVisibility(ppButton.get(), true, false);
        CheckButtonVisibility(policyTextButton.get(), true, false);
        Handle<KScenePlay> self = handle<KScenePlay>();
        // Makes a click handler from a member function. The inner lambda copies `self` and `open`,
        // so it outlives `link`, and it notes the click in _linkClicked, which PlayButtonClick
        // later reports with the consent events.
        auto link = [self](void (KScenePlay::*open)()) {
            return [self, open] {
                if (KScenePlay* s = self.get()) {
                    s->_linkClicked = true;
                    (s->*open)();
                }
            };
        };
        if (GameObject* tac = tacButton.get())
            if (auto* button = tac->GetComponentInChildren<Button>(true))
                button->onClick.AddListener(link(&KScenePlay::openTermsAndConditions));
        if (GameObject* pp = ppButton.get())
            if (auto* button = pp->GetComponentInChildren<Button>(true))
                button->onClick.AddListener(link(&KScenePlay::openPrivacyPolicy));
    }

    if (AccountDeletionManager* deletion = AccountDeletionManager::Instance()) {
        // Tested first, so when both states hold the deletion is carried out and the waiting popup
        // is not queued.
        if (deletion->DataDeleted()) {
            if (auto* popups = Popups()) popups->ShowPopupOver(PopupType::PopupLoading, {}, true);
            // What the backend answered, the player learns from the deletion popup itself.
            auto deleted = [](bool) {
                // Asks for the controller again because the answer can come much later than the
                // request. The loading popup is hidden before the deletion popup is queued, so the
                // player is not left behind it.
                if (auto* popups = Popups()) {
                    popups->HidePopup();
                    popups->ShowPopupLater(PopupType::PopupAccountDeletion, {DeletionState::Deleted}, true);
                }
            };
            co_await deletion->DeleteData(deleted);
        } else if (deletion->DataDeletionRequested()) {
            if (auto* popups = Popups())
                popups->ShowPopupLater(PopupType::PopupAccountDeletion, {DeletionState::WaitingForDelete},
                                       true);
        }
    }

    // The handle is resolved only here, after the possible wait, because the object may have gone
    // in the meantime.
    if (RectTransform* where = buttonsRoot.get())
        WhatsNewController::Instance().CheckShowWhatsNew(&where->gameObject());
}

// The first press counts as consent: it is reported, then stored. A player with no level scores
// then goes straight to level 1, while one who has scores, or who had accepted earlier, goes to
// "HomescreenScene". So accepted consent with zero scores still leads to the home screen.
void KScenePlay::PlayButtonClick() {
    if (!privacyPolicyAccepted) {
        if (auto* hub = KAnalyticsController::Instance()) hub->EvAcceptTC(_linkClicked);
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) {
            pipeline->LogEvent(FHAnalytics::EvFunnel("AcceptTC", "popup", "FTUE"));
            pipeline->LogEvent(FHAnalytics::EvAcceptTc(_linkClicked));
        }
        KPlayerPrefs::SetPrivacyPolicyAccepted(true);
        if (KPlayer::GetLevelScoresCount() < 1) {
            BtnGoToGameScene();
            return;
        }
    }
    KSceneLoading::LoadScene("HomescreenScene");
}

void KScenePlay::BtnGoToGameScene() {
    // Both values must be set before the change starts: on WebGL the preload reads CurrentLevel to
    // choose the level and its background.
    KMetaData::CurrentLevel(1);
    KSceneMap::lastPlayedLevel = 1;
    KSceneLoading::LoadScene("SceneGame");
}

void KScenePlay::GoToMapScene() {
    KSceneLoading::LoadScene("SceneMap");
}

void KScenePlay::ConnectToFacebook() {
    KSingletoneFacebook::Instance().CallFBLogIn();
    // Shown as signed in at once; the refresh puts it back when the login did not succeed.
    SetFBButtons(true);
}

void KScenePlay::FBLikeGame() {
    UrlOpener::OpenUrl(KGameSettings::SocialFacebookURL);
}

void KScenePlay::openPrivacyPolicy() {
    UrlOpener::OpenUrl(KGameSettings::privacyPoliceyLink);
}

void KScenePlay::openTermsAndConditions() {
    UrlOpener::OpenUrl(KGameSettings::termsAndConditionsLink);
}

// Consent parts show only before consent, other buttons only after it. The consent flag is tested
// first and so wins over isFbButton. For the social button after consent, `button` itself is not
// touched: SetFBButtons decides, as the SDK may not be ready.
void KScenePlay::CheckButtonVisibility(GameObject* button, bool privacyPolicyButton, bool isFbButton) {
    if (!button) return;
    if (privacyPolicyButton) {
        button->SetActive(!privacyPolicyAccepted);
    } else if (!privacyPolicyAccepted) {
        button->SetActive(false);
    } else if (isFbButton) {
        SetFBButtons(KSingletoneFacebook::Instance().IsFbLoggedIn());
    } else {
        button->SetActive(true);
    }
}

// Called on each refresh, so it must be cheap and repeatable. Signed out at start, fbCheck is true
// and `loggedIn` false: the button is shown with "save_progress" and fbCheck becomes false. The
// next call finds both equal and the button visible, and returns.
void KScenePlay::SetFBButtons(bool loggedIn) {
    GameObject* root = fbButtonRoot.get();
    if (!KSingletoneFacebook::Instance().IsSdkInitialized()) {
        if (root) root->SetActive(false);
        return;
    }
    // A button hidden while the SDK started is set up once it is ready, whatever fbCheck says.
    const bool shown = root && root->activeSelf();
    // Consent is read from the stored preference, not from privacyPolicyAccepted, so a consent
    // just stored by PlayButtonClick counts here at once.
    if ((loggedIn == fbCheck && shown) || !KPlayerPrefs::GetPrivacyPolicyAccepted()) return;
    if (root) root->SetActive(true);
    if (Button* button = fbButton.get()) {
        Handle<KScenePlay> self = handle<KScenePlay>();
        // This runs again whenever the login state changes; adding a listener each time would
        // leave the old action in place beside the new one. `loggedIn` is copied, so the action
        // stays fixed until the next set-up.
        Extensions::SetListener<>(button->onClick, std::function<void()>([self, loggedIn] {
                                      if (KScenePlay* s = self.get())
                                          loggedIn ? s->FBLikeGame() : s->ConnectToFacebook();
                                  }));
        if (GameObject* label =
                button->gameObject().childCount() > 0 ? button->gameObject().GetChild(0) : nullptr)
            if (auto* element = label->GetComponent<KLocalizationElement>())
                element->RefreshTranslation(loggedIn ? "like" : "save_progress");
    }
    // Updated only after a full pass. The early returns above leave it alone, so a set-up put off
    // for the SDK or for consent is tried again on the next refresh.
    fbCheck = loggedIn;
}

void KScenePlay::MidButtonsPosition() {
    RectTransform* rt = midButtons.get();
    if (!rt) return;
    if (!privacyPolicyAccepted) {
        rt->SetAnchoredPosition(kMidButtonsNotAccepted);
        rt->SetSizeDelta(kMidButtonsNotAcceptedSize);
    } else {
        // iOS has a position of its own; its container also holds the Apple button at the bottom
        // of the stack.
        rt->SetAnchoredPosition(PlatformInfo::IsIOS() ? kMidButtonsAcceptedIOS : kMidButtonsAccepted);
    }
}
