#include "events/skins/SeasonalSkinService.h"

#include "events/skins/SeasonUpdatedMessage.h"
#include "foundation/Notifier.h"

SeasonalSkinService::SeasonalSkinService(int32_t seasonNumber) : _skinSeason(SeasonOf(seasonNumber)) {
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::SeasonUpdatedMessage(_skinSeason));
}

SkinSeason SeasonalSkinService::SeasonOf(int32_t seasonNumber) {
    constexpr int64_t kCount = 3;
    // The remainder takes the dividend's sign, so season 0 and below give values outside the
    // three, as their numbers do.
    return static_cast<SkinSeason>((int64_t{seasonNumber} - 1) % kCount + 1);
}
