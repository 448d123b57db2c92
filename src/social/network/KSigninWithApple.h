#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "foundation/KLocalizationElement.h"
#include "platform/AppleSignIn.h"

// The settings button that links the player to an Apple ID and shows whether a link exists.
// Only the Apple user id is kept, in the prefs. It hides itself when it starts, so the flows run
// only where something enables it again.
class KSigninWithApple : public engine::Component {
public:
    static constexpr const char* kTemplate = "SignInWithAppleButton";
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> checkmark;
    engine::Handle<engine::GameObject> rootOfButton;
    engine::Handle<KLocalizationElement> localizationElement;
    engine::Handle<engine::Button> btn;
    // Every service call goes through it; the installed platform service unless set before Awake.
    platform::IAppleSignIn* appleAuthManager = nullptr;
    bool isConnected = false;

    void Awake() override;
    void Start() override;

    // The button's action.
    void SignInWithApple();
    void SetButtonStateState();
    void CheckCredentialStatusForUserId(const std::string& appleUserId);
    // The id is not passed to the service, which knows its own session.
    void AttemptQuickLogin(const std::string& appleUserId);

    void setSignIn();
    void setConnecting();
    void setDisconnect();

private:
    void Show(bool enabled, bool connected, const char* key);
    // The service answers later; a destroyed button must not be touched then.
    template <class F>
    auto Guarded(F f) {
        return [self = handle<KSigninWithApple>(), f](auto&&... args) {
            if (KSigninWithApple* button = self.get()) f(*button, args...);
        };
    }
};
