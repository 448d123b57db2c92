#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Notifier.h"
#include "shell/messages/InternetConnectivityChangedMessage.h"

// The shooter shop's offer of gems for a rewarded advertisement: offered while a video is
// ready, hidden while the placement's wait runs (checked every second), and gone when there is
// neither a video nor a wait.
class GemAdButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "ShooterShop/GemAdButton";

    engine::Handle<engine::Button> watchAdButton;
    engine::Handle<engine::Text> adRewardAmount;
    engine::Handle<engine::GameObject> root;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshTimer();
    void GiveReward();
    engine::Routine UpdateTimer();
    void OnInternetConnectionChanged(const CustomEventSystem::InternetConnectivityChangedMessage& obj);

    // The wait routine is running.
    bool waiting() const { return static_cast<bool>(_timerCoroutine); }

    // The shipped button: a green "watch" button with its reward amount.
    static void RegisterTemplate();

private:
    engine::RoutineHandle _timerCoroutine;
};
