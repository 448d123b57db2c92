#include "gameplay/specials/collectables/InGameCollectableSpawnSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "gameplay/KShooter.h"
#include "gameplay/specials/boosters/KBallsDestroyer.h"
#include "gameplay/specials/collectables/InGameCollectable.h"

namespace {

engine::Vector3 ShooterPosition() {
    KShooter* shooter = KShooter::Instance();
    return shooter ? shooter->transform().position() : engine::Vector3{};
}

}  // namespace

void InGameCollectableSpawnSystem::Init() {
    entries_.clear();
    freeSlots_.clear();
}

void InGameCollectableSpawnSystem::AddCollectableToLiveList(InGameCollectable& collectable) {
    const uint64_t id = collectable.id();
    for (Entry& entry : entries_)
        if (entry.used && entry.id == id) {
            entry.object = collectable.gameObject().handle();
            return;
        }
    Entry entry{id, collectable.gameObject().handle(), true};
    if (!freeSlots_.empty()) {
        entries_[freeSlots_.back()] = entry;
        freeSlots_.pop_back();
    } else {
        entries_.push_back(entry);
    }
}

void InGameCollectableSpawnSystem::RemoveCollectableFromLiveList(InGameCollectable& collectable) {
    for (size_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].used && entries_[slot].id == collectable.id()) {
            entries_[slot] = Entry{};
            freeSlots_.push_back(slot);
            return;
        }
}

std::vector<engine::GameObject*> InGameCollectableSpawnSystem::LiveObjects() const {
    std::vector<engine::GameObject*> out;
    for (const Entry& entry : entries_)
        if (entry.used)
            if (engine::GameObject* object = entry.object.get()) out.push_back(object);
    return out;
}

template <class Condition>
std::vector<InGameCollectable*> InGameCollectableSpawnSystem::Eligible(Condition&& condition) const {
    std::vector<InGameCollectable*> found;
    for (engine::GameObject* object : LiveObjects()) {
        auto* collectable = object->GetComponent<InGameCollectable>();
        if (!collectable || !collectable->canCollectByBoosters) continue;
        if (condition(*collectable, object->transform().position())) found.push_back(collectable);
    }
    return found;
}

void InGameCollectableSpawnSystem::CollectAll(const std::vector<InGameCollectable*>& found) {
    // The handles keep a collectable that an earlier Collect removed from being touched again.
    std::vector<engine::Handle<InGameCollectable>> handles;
    for (InGameCollectable* collectable : found) handles.push_back(collectable->handle<InGameCollectable>());
    for (auto it = handles.rbegin(); it != handles.rend(); ++it)
        if (InGameCollectable* collectable = it->get()) collectable->Collect(false);
}

void InGameCollectableSpawnSystem::CollectCollectableRadiusBooster(engine::Vector3 position, double radius) {
    CollectAll(Eligible([&](InGameCollectable&, engine::Vector3 c) {
        return std::hypot(c.x - position.x, c.y - position.y) < radius;
    }));
}

void InGameCollectableSpawnSystem::CollectCollectableThunderboltBooster(engine::Vector3 leftPoint,
                                                                        engine::Vector3 rightPoint) {
    const engine::Vector3 s = ShooterPosition();
    CollectAll(Eligible([&](InGameCollectable&, engine::Vector3 c) {
        return KBallsDestroyer::isRight(s, leftPoint, c) && KBallsDestroyer::isLeft(s, rightPoint, c);
    }));
}

void InGameCollectableSpawnSystem::CollectCollectableInWidth() {
    CollectAll(Eligible(
        [](InGameCollectable&, engine::Vector3 c) { return KBallsDestroyer::ConditionIsInRectangle(c); }));
}

void InGameCollectableSpawnSystem::CollectCollectableSuperstormBoosterStarted() {
    int visit = 0;
    for (InGameCollectable* collectable :
         Eligible([](InGameCollectable&, engine::Vector3) { return true; })) {
        if (visit++ % 2 != 1) continue;
        const std::string& bolt = KBallsDestroyer::lightningBoltTemplate;
        if (!bolt.empty() && engine::Templates::Has(bolt))
            if (engine::GameObject* copy = engine::Templates::Instantiate(bolt))
                copy->transform().SetPosition(collectable->transform().position());
        collectable->isSuperStormed = true;
    }
}

void InGameCollectableSpawnSystem::CollectCollectableSuperstormBooster() {
    CollectAll(
        Eligible([](InGameCollectable& collectable, engine::Vector3) { return collectable.isSuperStormed; }));
}
