#include "gameplay/specials/collectables/InGameCollectable.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "foundation/Notifier.h"
#include "gameplay/KMain.h"
#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

namespace {

InGameCollectableSpawnSystem* SpawnSystem() {
    KMain* main = KMain::Instance();
    return main ? main->inGameCollectableSpawnSystem.get() : nullptr;
}

}  // namespace

void InGameCollectable::OnEnable() {
    if (InGameCollectableSpawnSystem* system = SpawnSystem()) system->AddCollectableToLiveList(*this);
    if (!subscribed_) {
        CustomEventSystem::Notifier::Instance().Subscribe(this, &InGameCollectable::LevelPassed);
        subscribed_ = true;
    }
}

void InGameCollectable::OnDisable() {
    if (InGameCollectableSpawnSystem* system = SpawnSystem()) system->RemoveCollectableFromLiveList(*this);
    if (subscribed_) {
        CustomEventSystem::Notifier::Instance().Unsubscribe(this, &InGameCollectable::LevelPassed);
        subscribed_ = false;
    }
}

void DebugCollectable::Update() {
    if (engine::Input::GetKeyUp("D")) engine::GameObject::Destroy(&gameObject());
}

void DebugCollectable::PlayerHitCollectable(KBall*) {
    engine::GameObject::Destroy(&gameObject());
}

void DebugCollectable::Collect(bool) {
    engine::GameObject::Destroy(&gameObject());
}

void DebugCollectable::OnLevelPassed(const CustomEventSystem::LevelPassedMessage&) {
    engine::GameObject::Destroy(&gameObject());
}
