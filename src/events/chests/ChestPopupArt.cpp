/*
 * Draws chest popups and chest icons from plain coloured blocks instead of loaded pictures. Build
 * turns a Look into a panel with texts, a button, an animated chest and an optional timer and
 * rewards column, and returns handles to them in Parts for the popup to use. Block is the piece
 * both chest drawings are made of. The remaining helpers play a state on the map's HUD and fill
 * numbers into task texts.
 */
#include "events/chests/ChestPopupArt.h"

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "map/scene/KSceneMap.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

engine::GameObject* ChestPopupArt::Block(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                         engine::Vector2 at, engine::Color colour) {
    engine::GameObject* object = engine::DefaultControls::CreateImage(parent, name, size, colour);
    engine::PlaceAtKeepingPivot(object, {0.5f, 0.5f}, size, at);
    // Keeps the art from catching presses meant for a button beneath it, such as the one
    // ChestButtonBase builds under its chest.
    object->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return object;
}

engine::GameObject* ChestPopupArt::Chest(engine::GameObject* parent, const char* name, engine::Vector2 size,
                                         engine::Vector2 at, engine::Color body) {
    engine::GameObject* chest = engine::GameObject::Create(name, parent);
    engine::PlaceAtKeepingPivot(chest, {0.5f, 0.5f}, size, at);
    // The lid is the body colour at 70% brightness with the same alpha: a red of 200 becomes 140.
    const engine::Color band(body.r * 0.7f, body.g * 0.7f, body.b * 0.7f, body.a);
    const float w = size.x, h = size.y;
    // Sizes and offsets are shares of the chest's size. At height 66 the body is 39.6 high and
    // centred 11.88 below the middle, so its top edge just overlaps the lid. The open lid reaches
    // above the chest's own rectangle.
    Block(chest, "Body", {w * 0.92f, h * 0.6f}, {0, -h * 0.18f}, body);
    Block(chest, "Lid", {w, h * 0.34f}, {0, h * 0.28f}, band);
    Block(chest, "LidOpen", {w, h * 0.2f}, {0, h * 0.62f}, band)->SetActive(false);
    Block(chest, "Lock", {w * 0.15f, h * 0.22f}, {0, h * 0.08f}, engine::Color::FromRGBA8(250, 215, 80));
    return chest;
}

ChestPopupArt::Parts ChestPopupArt::Build(engine::GameObject& root, const Look& look) {
    PlainPopupPanel panel;
    panel.size = {480, 640};
    panel.colour = engine::Color::FromRGBA8(58, 40, 86);
    // The title must be added first: below, built.lines[0] is taken as the title and text line i
    // as built.lines[i + 1].
    panel.lines.push_back({"Title", 34, -45, 60});
    // Text lines step down by 70, so three of them sit at -110, -180 and -250.
    float y = -110;
    for (size_t i = 0; i < look.lines.size(); ++i, y -= 70)
        panel.lines.push_back({"Line" + std::to_string(i), 24, y, 64});
    panel.buttons = {{"Button", look.buttonLabel, 0, 200, nullptr}};
    const PlainPopupPanel::Parts built = panel.Build(root);
    Parts parts;
    parts.panel = built.panel;
    if (auto* title = built.lines[0].get()) title->SetText(look.title);
    for (size_t i = 0; i < look.lines.size(); ++i) {
        parts.lines.push_back(built.lines[i + 1]);
        if (auto* line = built.lines[i + 1].get()) line->SetText(look.lines[i]);
    }
    parts.button = built.buttons[0];

    engine::GameObject* chestRoot = engine::GameObject::Create("ChestRoot", built.panel);
    // With rewards the chest moves up to clear their column: centred at 60 and 100 high, it ends
    // at 10, while the column's top is at -10.
    engine::PlaceAtKeepingPivot(chestRoot, {0.5f, 0.5f}, {120, 100}, {0, look.rewards ? 60.0f : -10.0f});
    parts.chestRoot = chestRoot->handle();
    engine::GameObject* chest = engine::GameObject::Create("Chest", chestRoot);
    engine::PlaceAtKeepingPivot(chest, {0.5f, 0.5f}, {120, 100}, {0, 0});
    // Nearly the proportions of Chest() at 120 by 100, but only the body follows look.chest; the
    // lid colours are fixed.
    Block(chest, "Body", {110, 60}, {0, -18}, look.chest);
    Block(chest, "Lid", {120, 34}, {0, 28}, engine::Color::FromRGBA8(120, 50, 130));
    Block(chest, "LidOpen", {120, 20}, {0, 62}, engine::Color::FromRGBA8(120, 50, 130))->SetActive(false);
    Block(chest, "Lock", {18, 22}, {0, 8}, engine::Color::FromRGBA8(250, 215, 80));
    auto* chestAnimator = chest->AddComponent<engine::Animator>();
    chestAnimator->LoadController("ChestPopupChest");
    parts.chestAnimator = chestAnimator->handle<engine::Animator>();

    if (look.timer) {
        engine::GameObject* timerRoot = engine::GameObject::Create("TimerRoot", built.panel);
        engine::PlaceAtKeepingPivot(timerRoot, {0.5f, 0.5f}, {300, 44}, {0, -140});
        Block(timerRoot, "Back", {300, 44}, {0, 0}, engine::Color::FromRGBA8(30, 20, 50));
        engine::GameObject* timer = engine::DefaultControls::CreateText(timerRoot, "Timer", "", 26);
        engine::PlaceAtKeepingPivot(timer, {0.5f, 0.5f}, {300, 44}, {0, 0});
        parts.timerRoot = timerRoot->handle();
        // The timer text goes in after the text lines, so it is the last entry of parts.lines:
        // index 2 when the look has two lines. Without a timer, timerRoot stays empty and no entry
        // is added.
        parts.lines.push_back(timer->GetComponent<engine::Text>()->handle<engine::Text>());
    }
    if (look.rewards) {
        engine::GameObject* rewards = engine::GameObject::Create("Rewards", built.panel);
        engine::PlaceAtKeepingPivot(rewards, {0.5f, 0.5f}, {300, 200}, {0, -110});
        auto* layout = rewards->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 6;
        parts.rewardsRoot = rewards->handle();
    }
    PopupText::DefaultAnimator(root, "ChestPopup");
    return parts;
}

// Returns false and plays nothing when the map, its HUD or the HUD's Animator is missing.
bool ChestPopupArt::PlayOnMapHUD(const std::string& state) {
    KSceneMap* map = KSceneMap::instance.get();
    engine::GameObject* hud = map ? map->HUD.get() : nullptr;
    engine::Animator* animator = hud ? hud->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return false;
    animator->Play(state);
    return true;
}

std::string ChestPopupArt::ReplaceTwenty(std::string text, const std::string& replacement) {
    // The search goes on after the inserted text, so a replacement that itself contains "20" can't
    // loop forever. With "5", "20 levels, 20 stars" becomes "5 levels, 5 stars".
    for (size_t at = text.find("20"); at != std::string::npos; at = text.find("20", at + replacement.size()))
        text.replace(at, 2, replacement);
    return text;
}
