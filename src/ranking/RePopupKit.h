#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/ui/KSkin.h"

// What the ranking popups share: the event skin's look-ups, the reward wording and the plain
// look their templates are built with.
class RePopupKit {
public:
    // Every ranking popup's timelines.
    static constexpr const char* AnimatorName = "RankingPopups";

    // The ranking events' skin slot; none when the edition has no such skin.
    static std::optional<KSkin> Skin();
    // The skin's text of `key`; empty without a skin or the key.
    static std::string SkinText(std::string_view key);
    static engine::SpritePtr SkinImage(std::string_view key);
    // A reward as the start and qualification popups word it: timed lives in minutes ("90m"),
    // or in hours above an hour when whole ("2h"); any other kind "X" and the amount.
    static std::string RewardText(int32_t rewardType, int32_t amount);

    // A filled bar: a dark track with the fill image "Fill" over it, horizontal from the left.
    static engine::Handle<engine::Image> FillBar(engine::GameObject& parent, const std::string& name,
                                                 engine::Vector2 size, float y);
    // Makes `view` a vertical scroll view: a masked viewport and a content hanging from its top,
    // whose rows the caller places by hand.
    static engine::ScrollRect* VerticalScroll(engine::GameObject& view);
    // A plain image under `parent` at `position`.
    static engine::GameObject* Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 position, engine::Color colour);
    // A text under `parent` at `position`.
    static engine::Handle<engine::Text> Label(engine::GameObject& parent, const std::string& name,
                                              engine::Vector2 size, engine::Vector2 position, float fontSize);
    static void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
};
