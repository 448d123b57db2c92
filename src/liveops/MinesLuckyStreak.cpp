/*
 * Tells whether the mine streak event is present, and runs the fail screen that hides the given
 * objects until its finish button calls the stored action.
 */
#include "liveops/MinesLuckyStreak.h"

#include "engine/GameObject.h"
#include "liveops/LiveOpsService.h"

bool MinesLuckyStreak::PlayerHasSomeMineStreak() {
    const LiveOpsService* service = LiveOpsService::Instance();
    // Only the live op's presence is tested; no streak count is read.
    return service && service->GetLiveOpsByKey(EventKey) != nullptr;
}

void MinesLuckyStreakFailRoot::Init(std::function<void()> onFinish,
                                    std::vector<engine::Handle<engine::GameObject>> objectsToHide) {
    onFinish_ = std::move(onFinish);
    hidden_ = std::move(objectsToHide);
    for (auto& object : hidden_)
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    gameObject().SetActive(true);
    if (engine::Button* button = finishButton.get()) {
        button->onClick.RemoveAllListeners();
        // Capturing a handle instead of this makes a tap after the root is gone do nothing.
        button->onClick.AddListener([self = handle<MinesLuckyStreakFailRoot>()] {
            if (MinesLuckyStreakFailRoot* root = self.get()) root->Finish();
        });
    }
}

void MinesLuckyStreakFailRoot::Finish() {
    // Once: the finish action leaves the popup.
    auto action = std::move(onFinish_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onFinish_ = nullptr;
    if (action) action();
}
