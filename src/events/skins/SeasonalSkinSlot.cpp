/*
 * Fills a UI place with the current season's picture, once on start and again at each season
 * message received while subscribed. Both routes go through ApplySeason, which asks the live-ops
 * service for the skin service each time, so no pointer to a replaced service is kept.
 */
#include "events/skins/SeasonalSkinSlot.h"

#include "engine/GameObject.h"
#include "events/skins/SeasonUpdatedMessage.h"
#include "events/skins/SeasonalSkinException.h"
#include "events/skins/SeasonalSkinService.h"
#include "foundation/Extensions.h"
#include "liveops/LiveOpsService.h"
#include "shell/KDebug.h"

void SeasonalSkinSlot::Start() {
    // Created outside a notification: a missing template is logged here, as the Notifier would.
    try {
        ApplySeason();
    } catch (const SeasonalSkinException& missing) {
        KDebug::LogError(missing.what());
    }
}

void SeasonalSkinSlot::OnEnable() {
    // The callback captures a handle, not this, so a message that outlives the slot does nothing.
    auto self = handle<SeasonalSkinSlot>();
    subscription_ = CustomEventSystem::Notifier::Instance().Subscribe<CustomEventSystem::SeasonUpdatedMessage>(
        [self](const CustomEventSystem::SeasonUpdatedMessage&) {
            if (auto* slot = self.get()) slot->ApplySeason();
        });
}

void SeasonalSkinSlot::OnDisable() {
    subscription_ = CustomEventSystem::Subscription();
}

void SeasonalSkinSlot::ApplySeason() {
    LiveOpsService* liveOps = LiveOpsService::Instance();
    const SeasonalSkinService* service = liveOps ? liveOps->SeasonalSkinService() : nullptr;
    if (!service) return;
    // This can throw, so it must come before ClearTransform; the other way round, a missing
    // template would leave the place empty.
    const SeasonalSkinTemplate look = service->GetTemplate(key);
    Extensions::ClearTransform(gameObject());
    look.Instantiate(gameObject());
}
