#include "ranking/KRePinArt.h"

#include <optional>

#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "player/KPlayer.h"
#include "ranking/KRePin.h"

namespace {

engine::GameObject* Gem(engine::GameObject* parent, const char* name, engine::SpritePtr picture, engine::Color tint) {
    engine::GameObject* gem = engine::DefaultControls::CreateImage(parent, name, {30, 30}, tint);
    // At the level pin's lower right, clear of its number and stars.
    engine::PlaceAt(gem, {0.5f, 0.5f}, {30, 30}, {34, -30});
    auto* image = gem->GetComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetSprite(picture ? std::move(picture) : engine::Sprite::Disc());
    return gem;
}

}  // namespace

void KRePinArt::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        engine::PlaceAt(&root, {0.5f, 0.5f}, {34, 34}, {0, 0});
        auto* pin = root.AddComponent<KRePin>();
        // The skin is named after the running event's kind; without an event there is none.
        std::optional<KSkin> skin = KPlayer::RankingEvent ? KPlayer::GetSkin(KSkinEvent::JewelCarnival) : std::nullopt;
        engine::SpritePtr picture = skin ? skin->GetImage("PinJewel") : nullptr;
        pin->Normal = Gem(&root, "Normal", picture, engine::Color::White())->handle();
        // A beaten level keeps a faded gem, so the player sees which levels counted.
        engine::GameObject* beaten = Gem(&root, "Beaten", picture, engine::Color::FromRGBA8(120, 120, 120, 150));
        beaten->SetActive(false);
        pin->Beaten = beaten->handle();
        engine::GameObject* crowns =
            Gem(&root, "Crowns", skin ? skin->GetImage("PinCrowns") : nullptr, engine::Color::FromRGBA8(250, 200, 60));
        crowns->SetActive(false);
        pin->Crowns = crowns->GetComponent<engine::Image>()->handle<engine::Image>();
    });
}
