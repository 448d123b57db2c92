/*
 * Offers the ranking popups shared access to the jewel carnival skin and helpers that build their
 * common UI parts. The skin getters look the skin up on each call and fall back to an empty value
 * when there is none. The builders attach new objects to a given parent and return a pointer or
 * handle for the caller to fill in.
 */
#include "ranking/RePopupKit.h"

#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "foundation/RewardType.h"
#include "player/KPlayer.h"

std::optional<KSkin> RePopupKit::Skin() { return KPlayer::GetSkin(KSkinEvent::JewelCarnival); }

std::string RePopupKit::SkinText(std::string_view key) {
    const std::optional<KSkin> skin = Skin();
    return skin ? skin->GetText(key) : std::string();
}

engine::SpritePtr RePopupKit::SkinImage(std::string_view key) {
    const std::optional<KSkin> skin = Skin();
    return skin ? skin->GetImage(key) : engine::SpritePtr();
}

// Amounts of infinity_lives are read as minutes: 120 gives "2h", 90 gives "90m", and 60 stays
// "60m" because the test is for more than 60. Other reward types are counts, so 3 gives "X3".
std::string RePopupKit::RewardText(int32_t rewardType, int32_t amount) {
    if (rewardType != static_cast<int32_t>(RewardType::infinity_lives)) return "X" + std::to_string(amount);
    if (amount > 60 && amount % 60 == 0) return std::to_string(amount / 60) + "h";
    return std::to_string(amount) + "m";
}

engine::GameObject* RePopupKit::Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position, engine::Color colour) {
    engine::GameObject* box = engine::DefaultControls::CreateImage(&parent, name, size, colour);
    box->GetComponent<engine::RectTransform>()->SetAnchoredPosition(position);
    return box;
}

engine::Handle<engine::Text> RePopupKit::Label(engine::GameObject& parent, const std::string& name,
                                               engine::Vector2 size, engine::Vector2 position, float fontSize) {
    engine::GameObject* object = engine::DefaultControls::CreateText(&parent, name, "", fontSize);
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return object->GetComponent<engine::Text>()->handle<engine::Text>();
}

// An empty handle is ignored, so callers can pass labels that were never made.
void RePopupKit::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

// The fill has the track's full size and is cut horizontally by its fill amount, starting empty.
// The handle returned is the fill's, so callers change progress with SetFillAmount rather than by
// resizing.
engine::Handle<engine::Image> RePopupKit::FillBar(engine::GameObject& parent, const std::string& name,
                                                  engine::Vector2 size, float y) {
    engine::GameObject* track = Box(parent, name, size, {0, y}, engine::Color::FromRGBA8(20, 24, 40));
    engine::GameObject* fill = Box(*track, "Fill", size, {0, 0}, engine::Color::FromRGBA8(110, 210, 90));
    auto* image = fill->GetComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(0);
    return image->handle<engine::Image>();
}

engine::ScrollRect* RePopupKit::VerticalScroll(engine::GameObject& view) {
    engine::GameObject* viewport = engine::DefaultControls::CreateImage(&view, "Viewport", {0, 0}, {1, 1, 1, 0.01f});
    viewport->GetComponent<engine::RectTransform>()->Stretch();
    // The mask still clips the content to the viewport; only its own picture is hidden.
    viewport->AddComponent<engine::Mask>()->showMaskGraphic = false;
    engine::GameObject* content = engine::GameObject::Create("Content", viewport);
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    // Content hangs from the viewport's top edge at full width, and the top pivot makes it grow
    // downwards. Its height starts at 0, so the caller has to set one to fit the rows before there
    // is anything to scroll.
    contentRt->SetAnchors({0, 1}, {1, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetSizeDelta({0, 0});
    contentRt->SetAnchoredPosition({0, 0});
    auto* scrollRect = view.AddComponent<engine::ScrollRect>();
    scrollRect->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scrollRect->SetContent(contentRt);
    scrollRect->horizontal = false;
    return scrollRect;
}
