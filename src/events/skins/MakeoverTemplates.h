#pragma once

namespace engine {
class GameObject;
}
class KLioraMapAnimationEvents;

// The heroine's figure, the item parts made from templates, and the makeover popups with their
// cards, registered with engine::Templates.
class MakeoverTemplates {
public:
    static constexpr const char* figureTemplate = "LioraFigure";
    static constexpr const char* selectionCardTemplate = "MakeoverSkinSelectionCard";
    static constexpr const char* emptyCardTemplate = "MakeoverSkinSelectionEmpty";

    static void Register();
    // The heroine dressed by her skin under `parent` at `scale`, following the equipped skin;
    // false when the figure's template is not registered.
    static bool DressAvatar(engine::GameObject& parent, float scale, KLioraMapAnimationEvents* layers);
    // The map's makeover button with its countdown, on the map's HUD.
    static void BuildMapButton(engine::GameObject& hud);
};
