/*
 * Maps a pass season number to one of three themes, a theme and key to a resource path, and that
 * path to a loaded picture. The theme is fixed at construction, so lookups on one service differ
 * only by key. GetTemplate returns the path with its sprite, and Instantiate turns that pair into
 * a UI object under a parent.
 */
#include "events/skins/SeasonalSkinService.h"

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "events/skins/SeasonalSkinException.h"

std::string SeasonalSkinKeyName(SeasonalSkinKey key) {
    std::string_view name = engine::detail::EnumName(key);
    return name.empty() ? std::to_string(static_cast<int32_t>(key)) : std::string(name);
}

SkinSeason SeasonalSkinService::SeasonOf(int32_t seasonNumber) {
    // Season 5 gives (5 - 1) % 3 + 1 = 2, Thanksgiving. The 64-bit step keeps the subtraction from
    // overflowing at the lowest int32_t.
    constexpr int64_t kCount = 3;
    // The remainder takes the dividend's sign, so season 0 and below give values outside the
    // three, as their numbers do.
    return static_cast<SkinSeason>((int64_t{seasonNumber} - 1) % kCount + 1);
}

std::string SeasonalSkinService::TemplatePath(SeasonalSkinKey key) const {
    const std::string season = SkinSeasonName(_skinSeason);
    return "SeasonalSkins/" + season + "/" + season + SeasonalSkinKeyName(key);
}

SeasonalSkinTemplate SeasonalSkinService::GetTemplate(SeasonalSkinKey key) const {
    const std::string path = TemplatePath(key);
    engine::SpritePtr sprite = engine::Resources::Exists(path) ? engine::Sprite::Load("Resources/" + path) : nullptr;
    // A path that doesn't exist and a sprite that fails to load end in the same exception.
    if (!sprite) throw SeasonalSkinException(path);
    sprite->SetName(path.substr(path.find_last_of('/') + 1));
    return {path, std::move(sprite)};
}

engine::GameObject* SeasonalSkinTemplate::Instantiate(engine::GameObject& parent) const {
    engine::GameObject* copy = engine::GameObject::Create(path.substr(path.find_last_of('/') + 1), &parent);
    copy->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = copy->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return copy;
}
