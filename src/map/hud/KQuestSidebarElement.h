#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the map's events sidebar: a banner with a go button while its event runs, or a grey
// picture with a coming-soon text that may count down to the event's start.
class KQuestSidebarElement : public engine::Component {
public:
    static constexpr const char* TemplateName = "QuestSidebarElement";
    static constexpr float RefreshSeconds = 0.5f;

    engine::Handle<engine::GameObject> goButtonBanner;
    engine::Handle<engine::Button> goButton;
    engine::Handle<engine::Image> lockedImage;
    engine::Handle<engine::Image> unlockedImage;
    engine::Handle<engine::Text> comingSoonText;
    engine::Handle<engine::Text> eventTitle;

    void Initialize(engine::SpritePtr unlocked, engine::SpritePtr locked, const std::string& title,
                    std::function<void()> clickAction);
    void SetTitle(const std::string& text);
    // The coming-soon look; the row moves to the end of the list.
    void DisableButton();
    void EnableComingSoon(const std::string& text);
    // Every "..." in the text becomes the level.
    void EnableComingSoonAfterLevel(const std::string& text, int32_t level);
    void EnableComingSoonTimer(engine::DateTime start);

    bool IsComingSoon() const;
    std::optional<engine::DateTime> countdownStart() const { return countdownStart_; }

    void OnEnable() override;

    // A row: the picture, the title, the go banner and the coming-soon text.
    static void RegisterTemplate();
    static std::string ReplaceDots(const std::string& text, int32_t level);

private:
    engine::Routine Countdown(engine::DateTime start);
    void StartCountdown();

    std::optional<engine::DateTime> countdownStart_;
    engine::RoutineHandle countdown_;
};
