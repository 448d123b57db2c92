/*
 * Fills one reward cell from a DPRewardItem and builds the cell's template. RegisterTemplate
 * creates the icon and the texts and fetches the cell's own sprites; SetRewardItemData later picks
 * the sprite, the amount or time text and the name. Picture and name are chosen by separate
 * switches, so a new DPItemType needs an entry for both.
 */
#include "liveops/KDPRewardItem.h"

#include <optional>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "shell/ui/RewardTypeIconResources.h"

namespace {

using Type = KDailyPrizeData::DPItemType;

// Gives the localisation key, which differs from the enum's spelling for some kinds, such as
// potion with magic_potion. Kinds without an entry, none and superstorm among them, give null, and
// the cell then shows an empty name.
const char* NameKey(Type type) {
    switch (type) {
        case Type::thunderbolt: return "thunderbolt";
        case Type::shockwave: return "shockwave";
        case Type::gold: return "gold";
        case Type::potion: return "magic_potion";
        case Type::infinity_lives: return "infinity_lives";
        case Type::MineField: return "mine_field";
        case Type::rainbow_rush: return "rainbow_rush";
        case Type::ChakraCharge: return "chakra_charge";
        case Type::gem: return "gem";
        default: return nullptr;
    }
}

// The kinds whose picture comes from the shared reward icons.
std::optional<RewardType> SharedIconKind(Type type) {
    // Translates into the separate RewardType enum. Kinds left out either have a sprite of their
    // own in the cell or have no picture here.
    switch (type) {
        case Type::MineField: return RewardType::MineField;
        case Type::rainbow_rush: return RewardType::RainbowRush;
        case Type::ChakraCharge: return RewardType::ChakraCharge;
        case Type::gem: return RewardType::Gem;
        default: return std::nullopt;
    }
}

void SetText(const engine::Handle<engine::Text>& handle, const std::string& text) {
    if (engine::Text* t = handle.get()) t->SetText(text);
}

}  // namespace

void KDPRewardItem::SetRewardItemData(const KDailyPrizeData::DPRewardItem& item) {
    if (engine::Image* image = icon.get()) {
        auto* rt = image->gameObject().GetComponent<engine::RectTransform>();
        switch (item.type) {
            case Type::thunderbolt:
            case Type::shockwave:
                image->SetSprite(item.type == Type::thunderbolt ? thunderboltSprite : shockwaveSprite);
                // Thunderbolt and shockwave alone resize the icon; the other kinds leave it as it
                // stands, 160 in the shipped template.
                if (rt) rt->SetSizeDelta({kBoosterPictureSize, kBoosterPictureSize});
                break;
            case Type::gold: image->SetSprite(goldSprite); break;
            case Type::potion: image->SetSprite(potionSprite); break;
            case Type::infinity_lives: image->SetSprite(infiniteLivesSprite); break;
            default:
                // A kind without a shared icon, or an icon that cannot be found, leaves the
                // current sprite in place.
                if (auto kind = SharedIconKind(item.type))
                    if (auto sprite = RewardTypeIconResources::Shipped().GetRewardSprite(*kind)) image->SetSprite(sprite);
                break;
        }
    }
    const std::string minutes = KLocalization::Get("minutes");
    // For infinite lives the amount itself is in minutes, so 30 shows as 30 and the word for
    // minutes, and `time` is not looked at. Each branch empties the text it does not use, so a
    // cell filled again does not show both.
    if (item.type == Type::infinity_lives) {
        SetText(amountText, std::to_string(item.amount) + " " + minutes);
        SetText(timeText, "");
    } else if (item.time >= 1) {
        // The fraction is cut off, so 15.9 shows as 15. A time below 1 counts as none, and the
        // item shows its amount.
        SetText(timeText, std::to_string(static_cast<int32_t>(item.time)) + " " + minutes);
        SetText(amountText, "");
    } else {
        SetText(amountText, "x" + std::to_string(item.amount));
        SetText(timeText, "");
    }
    const char* key = NameKey(item.type);
    SetText(nameText, key ? KLocalization::Get(key) : std::string());
}

void KDPRewardItem::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({240, 300});
        auto* item = root.AddComponent<KDPRewardItem>();
        const RewardTypeIconResources& icons = RewardTypeIconResources::Shipped();
        item->thunderboltSprite = icons.GetRewardSprite(RewardType::thunderbolt);
        item->shockwaveSprite = icons.GetRewardSprite(RewardType::shockwave);
        item->goldSprite = icons.GetRewardSprite(RewardType::gold);
        item->potionSprite = icons.GetRewardSprite(RewardType::potion);
        item->infiniteLivesSprite = icons.GetRewardSprite(RewardType::infinity_lives);
        engine::GameObject* image = engine::DefaultControls::CreateImage(&root, "Icon", {160, 160}, Color::White());
        image->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 30});
        item->icon = image->GetComponent<engine::Image>()->handle<engine::Image>();
        auto text = [&root](const char* name, float y, float size) {
            engine::GameObject* o = engine::DefaultControls::CreateText(&root, name, "", size);
            auto* rt = o->GetComponent<engine::RectTransform>();
            // The box is 1.4 times the font size high, so size 30 gets 42, across the full cell
            // width of 240.
            rt->SetSizeDelta({240, size * 1.4f});
            rt->SetAnchoredPosition({0, y});
            o->GetComponent<engine::Text>()->SetAlignment(engine::TextAnchor::MiddleCenter);
            return o->GetComponent<engine::Text>()->handle<engine::Text>();
        };
        item->nameText = text("Name", 130, 24);
        item->amountText = text("Amount", -90, 30);
        item->timeText = text("Time", -126, 24);
    });
}
