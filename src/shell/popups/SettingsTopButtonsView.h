#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/messages/PlayerSetNameMessage.h"

// The settings' top row: the player-name button and the social network's login or logout.
class SettingsTopButtonsView : public engine::Component {
public:
    static constexpr float kSocialCheckSeconds = 1;

    engine::Handle<engine::Button> logoutButton, playerNameButton, reportABug;
    engine::Handle<engine::GameObject> logoutButtonRoot, enterNameIndicator;
    engine::Handle<engine::Text> fbButtonText;
    // The handler now on the login/logout button.
    std::function<void()> fbAction;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitPlayerNameButton();
    void InitFacebookButton();
    void DisableNameIndicatorOnNameSet(const CustomEventSystem::PlayerSetNameMessage& message);
    // Once a second of game time: the button follows a login or logout made elsewhere.
    engine::Routine CheckFbEverySecond();

private:
    void RefreshFacebookButton();
    static void LogIn();
    static void LogOut();
};
