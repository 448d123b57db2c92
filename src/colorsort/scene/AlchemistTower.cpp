/*
 * Answers the event scene's message by stacking its bottles. Alchemist's handler records the first
 * visit, takes the level count from the config and calls Build, which places the bottles from the
 * base upwards and gives each its starting fill and drawing order. The finished handles go back to
 * the scene through the message's own list.
 */
#include "colorsort/scene/AlchemistTower.h"

#include "analytics/EvFunnel.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "colorsort/event/Alchemist.h"
#include "colorsort/scene/SceneAlchemistBottle.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace {

// Instantiates one template under the tower root, stands it at `height` and appends its handle to
// the message. Returns null, with nothing appended, when the template cannot be built or carries
// no bottle component.
SceneAlchemistBottle* Place(const CustomEventSystem::AlchemistSceneLoaded& message, const std::string& name,
                            float height) {
    engine::GameObject* object = engine::Templates::Instantiate(name, message.root.get());
    if (!object) return nullptr;
    auto* bottle = object->GetComponent<SceneAlchemistBottle>();
    if (!bottle) {
        engine::Log::Error("The tower template '" + name + "' has no bottle");
        return nullptr;
    }
    object->transform().SetLocalPosition({0, height, 0});
    object->transform().SetLocalRotation(0);
    message.bottles.push_back(bottle->handle<SceneAlchemistBottle>());
    return bottle;
}

}  // namespace

void AlchemistTower::Build(const CustomEventSystem::AlchemistSceneLoaded& message, int32_t levelCount,
                           const std::function<float(int32_t)>& startFill) {
    if (!message.root.get()) {
        engine::Log::Error("The event scene posted no tower root");
        return;
    }
    const int32_t n = levelCount;
    // Lower bottles draw over upper ones: the base gets the highest order.
    SceneAlchemistBottle* base = Place(message, message.bottleBase, 0);
    // A failed bottle ends the build instead of being skipped: the scene looks bottles up by level
    // index, and a gap would shift the later ones.
    if (!base) return;
    base->Init(startFill(0), n, nullptr);
    float d = base->distanceTop;
    // Each bottle stands at the summed `distanceTop` of those below it. With 5 levels the base
    // gets order 5, this loop places levels 1 to 3 with orders 4, 3 and 2, and the top gets 1.
    // With one or two levels the loop does not run.
    for (int32_t k = 1; k <= n - 2; ++k) {
        SceneAlchemistBottle* mid = Place(message, message.bottleMid, d);
        if (!mid) return;
        mid->Init(startFill(k), n - k, nullptr);
        d += mid->distanceTop;
    }
    SceneAlchemistBottle* top = Place(message, message.bottleTop, d);
    if (!top) return;
    // The top shows the last level, index n - 1. For one level, index 1 lies past the only level.
    top->Init(startFill(n >= 3 ? n - 1 : 1), 1, nullptr);
}

namespace ColorSort {

void Alchemist::OnAlchemistSceneLoaded(const CustomEventSystem::AlchemistSceneLoaded& message) {
    // The stored flag limits the funnel step to the first visit.
    if (!PlayerData().SceneLoaded) {
        if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance())
            pipeline->LogEvent(FHAnalytics::EvFunnel("minigame_entered", "step", kFunnel));
        PlayerData().SceneLoaded = true;
        SavePLayerData();
    }
    const auto levels = Config() ? static_cast<int32_t>(Config()->Levels.size()) : 0;
    AlchemistTower::Build(message, levels, [this](int32_t k) { return BottleStartFill(k); });
}

}  // namespace ColorSort
