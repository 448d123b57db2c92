// The ranking event's pins beside the map's level pins.
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "map/hud/KMapButton.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/KRePin.h"

// Rebuilds the whole set from the map's level buttons on each call and returns a copy of the
// handles kept in pins. Without a map it returns early and leaves pins as they were.
std::vector<engine::Handle<engine::GameObject>> KReCore::GenerateButtonsOnMap() {
    KSceneMap* map = KSceneMap::instance.get();
    if (!map) return {};
    // The old pins go before the skin is looked up, so an event that has ended or a skin that
    // names no pin still clears the map.
    for (auto& pin : pins)
        if (engine::GameObject* old = pin.get()) engine::GameObject::Destroy(old);
    pins.clear();
    std::optional<KSkin> skin = KPlayer::RankingEvent ? KPlayer::GetSkin(KSkinEvent::JewelCarnival) : std::nullopt;
    const std::string pinTemplate = skin ? skin->GetTemplate("Pin") : std::string();
    if (pinTemplate.empty()) return {};
    const bool running = State == KReState::Qualification || State == KReState::Rankings;
    for (const auto& [level, handle] : map->buttonsMap) {
        KMapButton* button = handle.get();
        engine::GameObject* image = button ? button->additionalImage.get() : nullptr;
        engine::GameObject* parent = image ? image->parent() : nullptr;
        if (!parent) continue;
        engine::GameObject* made = engine::Templates::Instantiate(pinTemplate, parent);
        KRePin* pin = made ? made->GetComponent<KRePin>() : nullptr;
        if (!pin) {
            // The same template serves all levels, so one failure ends the loop with a single
            // error. Pins made before that stay in the list.
            engine::Log::Error("The ranking event's pin template '" + pinTemplate + "' makes no pin");
            if (made) engine::GameObject::Destroy(made);
            break;
        }
        made->transform().SetLocalScale({1, 1, 1});
        made->transform().SetLocalPosition({0, 0, 0});
        made->SetAsLastSibling();
        // Outside the running phases every pin reads as beaten: there is nothing left to win.
        SetupPin(*pin, running ? IsLevelCompleted(level) : true, level);
        pins.push_back(made->handle());
    }
    return pins;
}
