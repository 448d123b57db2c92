#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "social/tribes/TribeChatRoom.h"
#include "social/tribes/TribeSelection.h"

namespace Features::Tribe::Scripts {

// The tribes page's screen for a member: the tribe card, the tribe room's chat with its own hub,
// the request for lives once per cooldown, and the player's progress towards the helping reward.
class MyTribeScreen : public engine::Component, public TribeChatRoom {
public:
    static constexpr int32_t kHelpMax = 15;

    // Lays the screen out in the page's slot, inactive.
    static MyTribeScreen* Build(engine::GameObject* slot);

    void OnEnable() override;
    void OnDestroy() override;

    void ChatTick() override;
    void ShowHelpProgress() override;
    void ChatNotAvailable() override;
    void OnChatConnected() override;

    engine::Handle<TribeSelection> myTribe;
    engine::Handle<engine::CanvasGroup> heart;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Text> lifeCount;

protected:
    std::function<TribeChatRoom*()> Self() override;
    engine::RoutineHandle Run(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
    int32_t HelpCycle() const override;

private:
    void SelectTribeRoom();
    void WireControls();
    engine::Routine TickEveryMinute();

    bool controlsWired_ = false;
    engine::RoutineHandle tickRoutine_;
};

}  // namespace Features::Tribe::Scripts
