#include "gameplay/specials/shooters/ShooterData.h"

#include <algorithm>
#include <cctype>

#include "backend/economy/EconomyWrapper.h"
#include "foundation/KLocalization.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A rental's end is kept in UTC; one read back with an offset is the same instant.
engine::DateTime AsUtc(engine::DateTime value) {
    if (value.Kind() == engine::DateTimeKind::Local) return value.ToUniversalTime();
    return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
}

}  // namespace

std::string ShooterData::ShooterNameLocalized() const {
    return KLocalization::Get(Lower(name + "_shooter_name"));
}

std::string ShooterData::ShooterDescriptionLocalized() const {
    return KLocalization::Get(Lower(name + "_shooter_description"));
}

std::optional<PlayerInventoryItem> ShooterData::Item() const {
    const auto items = EconomyWrapper::Instance().ListOfPlayerItems();
    if (!items) return std::nullopt;
    auto found = std::find_if(items->begin(), items->end(),
                              [&](const PlayerInventoryItem& i) { return i.ItemGUID == name; });
    if (found == items->end()) return std::nullopt;
    return *found;
}

engine::DateTime ShooterData::GetTutorialExpireTime() const {
    const auto item = Item();
    if (!item || item->Unlimited) return engine::DateTime::MinValue;
    // The creation is the device's local time: compare it as an instant, so the period lasts
    // its minutes on either side of UTC.
    const engine::DateTime created = item->Created.ToUniversalTime();
    return engine::DateTime::SpecifyKind(
        created.AddMinutes(ShooterManager::Instance().shooterConfig.ShooterTryTutorialDuration),
        engine::DateTimeKind::Utc);
}

engine::DateTime ShooterData::GetUnlimitedExpireTime() const {
    const auto item = Item();
    if (!item || item->Unlimited) return engine::DateTime::MinValue;
    return AsUtc(item->UnlimitedToTime);
}

int32_t ShooterData::GetUses() const {
    const auto item = Item();
    if (!item || item->Unlimited) return 0;
    return item->Uses;
}
