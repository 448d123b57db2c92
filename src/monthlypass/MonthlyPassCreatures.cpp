/*
 * Shows the monthly pass's six creatures as a row on the home screen and pops in a newly unlocked
 * one. A registered template builds the row; its controller then listens on the notifier, where
 * one message resets the creatures from the player's record and another reveals a single creature.
 * The record is reached through the pass service at each refresh, so no copy of what is owned is
 * kept here. The reveal is a coroutine that blocks input for a moment and ends by sending the
 * tutorial message.
 */
#include "monthlypass/MonthlyPassCreatures.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "liveops/LiveOpsService.h"
#include "monthlypass/MonthlyPassDao.h"
#include "monthlypass/MonthlyPassMessages.h"
#include "monthlypass/MonthlyPassService.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/ui/RewardTypeIconResources.h"

namespace MonthlyPass::View {

namespace ces = CustomEventSystem;
using PopupType = KSingletonePopupController::PopupType;

// Looks the animator up on first use and keeps a handle to it; while the handle is empty the
// lookup is repeated. Gives null when the object has no animator, which callers have to check.
engine::Animator* MonthlyPassCreature::CreatureAnimator() {
    if (!_animator)
        if (auto* animator = gameObject().GetComponent<engine::Animator>()) _animator = animator->handle<engine::Animator>();
    return _animator.get();
}

// Brings the creature to a known state whatever its animator was doing, so it can be called again
// at each refresh. An owned creature goes through Hidden as well and is then made visible without
// the pop.
void MonthlyPassCreature::Initialize(bool unlocked) {
    engine::Animator* animator = CreatureAnimator();
    if (!animator) return;
    // Triggers still waiting from an earlier call are dropped first, so they cannot carry the
    // creature out of Hidden.
    animator->ResetTrigger("MakeVisible");
    animator->ResetTrigger("PopIn");
    animator->Play("Hidden", -1, 0);
    // A step of zero time applies the Hidden state now, before the trigger below asks to leave it.
    animator->Advance(0);
    if (unlocked) animator->SetTrigger("MakeVisible");
}

void MonthlyPassCreature::ShowCreature(float delay) { StartCoroutine(Reveal(delay)); }

// With the controller's delay of 0.5 s, the pop and the input blocker start at 0.5 s and the
// tutorial message goes out 0.75 s later, at 1.25 s. Input stays free during the first wait. The
// animator and the popup controller are looked up after the waits, not held across them.
engine::Routine MonthlyPassCreature::Reveal(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (engine::Animator* animator = CreatureAnimator()) animator->SetTrigger("PopIn");
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupOver(PopupType::PopupBlocker, {}, true);
    co_await engine::WaitForSeconds(TutorialDelay);
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(PopupType::PopupBlocker);
    // Sent once the blocker has been told to close, so that a listener does not start its work
    // before that.
    ces::Notifier::Instance().Notify(ces::MonthlyPassShowCreatureTutorialMessage{});
}

void MonthlyPassCreatureController::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        // A row under the play button, creature index from left to right.
        auto* rt = root.AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({500, 90});
        rt->SetAnchoredPosition({0, -265});
        auto* controller = root.AddComponent<MonthlyPassCreatureController>();
        const auto& icons = RewardTypeIconResources::Shipped().monthlyPassCreatureResources.icons;
        for (size_t i = 0; i < controller->creatures.size(); ++i) {
            engine::GameObject* o = engine::DefaultControls::CreateImage(&root, "Creature" + std::to_string(i), {76, 76},
                                                                         engine::Color::White());
            // Centres run -210, -126, -42, 42, 126, 210, symmetric about the middle. Pictures 76
            // wide at a step of 84 leave gaps of 8 and span 496 of the row's 500.
            o->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-210 + 84.f * static_cast<float>(i), 0});
            auto* image = o->GetComponent<engine::Image>();
            image->SetRaycastTarget(false);
            // With fewer icons than creatures the remaining images get no sprite; surplus icons
            // are ignored.
            if (i < icons.size()) image->SetSprite(icons[i]);
            auto* animator = o->AddComponent<engine::Animator>();
            animator->LoadController("MonthlyPassCreature");
            // Zero scale keeps the picture out of sight until something scales it up.
            o->transform().SetLocalScale({0, 0, 1});
            // The position in this array is the creature index used by the messages and by the
            // player's record.
            controller->creatures[i] = o->AddComponent<MonthlyPassCreature>()->handle<MonthlyPassCreature>();
        }
    });
}

// A service set on the controller wins. Otherwise the live-ops one is asked for at each call, so a
// pass that appears later is picked up.
Logic::MonthlyPassService* MonthlyPassCreatureController::Service() const {
    if (service) return service;
    auto* liveOps = LiveOpsService::Instance();
    return liveOps ? liveOps->MonthlyPassService().get() : nullptr;
}

// True only when the whole chain down to the player's record exists. InitializeCreatures follows
// that chain without checks of its own and relies on this answer.
bool MonthlyPassCreatureController::PassShown() const {
    Logic::MonthlyPassService* pass = Service();
    return pass && pass->IsInitialized() && !pass->Offline() && pass->Dao() && pass->Dao()->Data();
}

void MonthlyPassCreatureController::Start() {
    auto& bus = ces::Notifier::Instance();
    // Listened to also while the pass is down: its next initialisation refreshes the creatures.
    _subscriptions.push_back(bus.Subscribe<ces::MonthlyPassRefreshCreaturesMessage>(
        [this](const ces::MonthlyPassRefreshCreaturesMessage&) { InitializeCreatures(); }));
    _subscriptions.push_back(
        bus.Subscribe<ces::MonthlyPassShowCreatureMessage>([this](const ces::MonthlyPassShowCreatureMessage& m) {
            // The index is checked while still signed: -1 cast to size_t would become a huge
            // position. With six creatures, 0 to 5 pass and 6 is refused.
            if (!PassShown() || m.CreatureIndex < 0 || m.CreatureIndex >= static_cast<int32_t>(creatures.size())) return;
            if (auto* creature = creatures[static_cast<size_t>(m.CreatureIndex)].get())
                creature->ShowCreature(MonthlyPassCreature::UnlockAnimationDelay);
        }));
    // A refresh message sent before the subscription above would have been missed, so the first
    // state is read directly.
    InitializeCreatures();
}

void MonthlyPassCreatureController::InitializeCreatures() {
    const bool shown = PassShown();
    for (size_t i = 0; i < creatures.size(); ++i) {
        MonthlyPassCreature* creature = creatures[i].get();
        if (!creature) continue;
        // Activated before Initialize, which drives the animator; with the pass down the creature
        // is switched off and its animator left alone.
        creature->gameObject().SetActive(shown);
        if (!shown) continue;
        const auto& owned = Service()->Dao()->Data()->UnlockedCreatures;
        // Only presence counts, so an unlock list of {2, 2, 4} shows creatures 2 and 4.
        creature->Initialize(std::find(owned.begin(), owned.end(), static_cast<int32_t>(i)) != owned.end());
    }
}

}  // namespace MonthlyPass::View
