/*
 * Builds the Apple sign-in button and keeps its look in step with the stored user id and the
 * service's verdict on it. SetButtonStateState is the centre: it reads the id from the prefs,
 * shows the sign-in state if there is none, and otherwise disables the button until the credential
 * check answers. A press either unlinks or starts a login, and both outcomes come back through
 * SetButtonStateState. Service answers are wrapped in Guarded, so they do nothing once the button
 * is gone.
 */
#include "social/network/KSigninWithApple.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/KPlayerPrefs.h"

void KSigninWithApple::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({300, 64});
        auto* view = root.AddComponent<KSigninWithApple>();
        view->rootOfButton = root.handle();
        engine::GameObject* button = engine::DefaultControls::CreateButton(&root, "Button", "", {300, 64});
        view->btn = button->GetComponent<engine::Button>()->handle<engine::Button>();
        // The label is optional: without a child the localization handle stays empty, and Show
        // skips the text.
        engine::GameObject* label = button->childCount() > 0 ? button->GetChild(0) : nullptr;
        if (label) {
            auto* element = label->AddComponent<KLocalizationElement>();
            element->localizedKey = "sign_in_with_apple";
            view->localizationElement = element->handle<KLocalizationElement>();
        }
        engine::GameObject* tick = engine::DefaultControls::CreateImage(&root, "Checkmark", {36, 36},
                                                                        engine::Color::FromRGBA8(110, 220, 120));
        tick->GetComponent<engine::RectTransform>()->SetAnchoredPosition({120, 0});
        // The tick lies over the button, so it must not take the presses meant for it.
        tick->GetComponent<engine::Image>()->SetRaycastTarget(false);
        tick->SetActive(false);
        view->checkmark = tick->handle();
        // The listener holds a handle instead of the pointer, so a press after the component is
        // destroyed finds null and does nothing.
        auto self = view->handle<KSigninWithApple>();
        view->btn->onClick.AddListener([self] {
            if (KSigninWithApple* b = self.get()) b->SignInWithApple();
        });
    });
}

void KSigninWithApple::Awake() {
    if (!appleAuthManager) appleAuthManager = &platform::AppleSignIn();
}

void KSigninWithApple::Start() {
    gameObject().SetActive(false);
    // In the registered template this is the same object as above; the call matters where
    // rootOfButton points elsewhere.
    if (engine::GameObject* root = rootOfButton.get()) root->SetActive(false);
}

// Sets the look and isConnected together, so the next press acts on what the player sees. Each
// widget is optional.
void KSigninWithApple::Show(bool enabled, bool connected, const char* key) {
    if (engine::Button* button = btn.get()) button->SetInteractable(enabled);
    isConnected = connected;
    if (KLocalizationElement* label = localizationElement.get()) label->RefreshTranslation(key);
    if (engine::GameObject* tick = checkmark.get()) tick->SetActive(connected);
}

void KSigninWithApple::setSignIn() { Show(true, false, "sign_in_with_apple"); }
// Not yet connected: a stored id alone gives no tick, only an Authorized answer does.
void KSigninWithApple::setConnecting() { Show(false, false, "sign_in_with_apple"); }
void KSigninWithApple::setDisconnect() { Show(true, true, "logout"); }

// One button, two actions: with isConnected set a press clears the stored id, otherwise it starts
// a login.
void KSigninWithApple::SignInWithApple() {
    if (isConnected) {
        // Unlinked on this device only; the service is not told.
        KPlayerPrefs::SetAppleUserIdKey("");
        SetButtonStateState();
        return;
    }
    if (!appleAuthManager) return;
    appleAuthManager->LoginWithAppleId(
        platform::AppleLoginOptions{true, true},
        Guarded([](KSigninWithApple& button, const platform::AppleCredential& credential) {
            // Stored first, because SetButtonStateState reads the id back from the prefs and has
            // it checked.
            KPlayerPrefs::SetAppleUserIdKey(credential.userId);
            button.SetButtonStateState();
        }),
        Guarded([](KSigninWithApple& button, const std::string& error) {
            engine::Log::Warning("Sign in with Apple: the login failed: " + error);
            button.SetButtonStateState();
        }));
}

void KSigninWithApple::SetButtonStateState() {
    if (appleAuthManager) {
        // Registered before the early return below, so it is set even when no id is stored.
        appleAuthManager->SetCredentialsRevokedCallback(Guarded([](KSigninWithApple& button, const std::string&) {
            KPlayerPrefs::SetAppleUserIdKey("");
            button.setSignIn();
        }));
    }
    const std::string stored = KPlayerPrefs::GetAppleUserIdKey();
    if (stored.empty()) {
        setSignIn();
        return;
    }
    // Must come before the check: if the answer arrived during that call, setting this state
    // afterwards would overwrite it and leave the button disabled.
    setConnecting();
    CheckCredentialStatusForUserId(stored);
}

void KSigninWithApple::CheckCredentialStatusForUserId(const std::string& appleUserId) {
    if (!appleAuthManager) return;
    appleAuthManager->GetCredentialState(
        appleUserId,
        Guarded([](KSigninWithApple& button, platform::AppleCredentialState state) {
            switch (state) {
                case platform::AppleCredentialState::Revoked:
                case platform::AppleCredentialState::NotFound:
                    button.setSignIn();
                    KPlayerPrefs::SetAppleUserIdKey("");
                    break;
                case platform::AppleCredentialState::Authorized: button.setDisconnect(); break;
                default: break;
            }
        }),
        Guarded([](KSigninWithApple& button, const std::string& error) {
            // A failed check counts as no link: the id is dropped and the player has to sign in
            // again.
            engine::Log::Warning("Sign in with Apple: the credential check failed: " + error);
            KPlayerPrefs::SetAppleUserIdKey("");
            button.setSignIn();
        }));
}

// Changes only the button's look; the stored id is neither read nor written.
void KSigninWithApple::AttemptQuickLogin(const std::string&) {
    if (!appleAuthManager) return;
    appleAuthManager->QuickLogin(
        Guarded([](KSigninWithApple& button, const platform::AppleCredential&) { button.setDisconnect(); }),
        Guarded([](KSigninWithApple& button, const std::string&) { button.setSignIn(); }));
}
