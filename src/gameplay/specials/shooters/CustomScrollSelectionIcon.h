#pragma once

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One slot of the shooter carousel: the icon, and for a shooter in trial its countdown.
class CustomScrollSelectionIcon : public engine::Component {
public:
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> remainingTxt;
    engine::Handle<engine::Text> dateTimeExpiration;
    // The end of the shooter's trial, local time.
    engine::DateTime expiration;

    // A shooter in trial: the icon and its countdown to `expiration`.
    void UpdateImage(const engine::SpritePtr& iconSprite, engine::DateTime expiration);
    // Any other shooter: the icon alone.
    void UpdateImage(const engine::SpritePtr& iconSprite);
    void Hide();
    // Shows the time left now and then once a second, always against the current `expiration`.
    engine::Routine TimerTicking();
    void ShowRemaining();

private:
    static void ShowParent(const engine::Handle<engine::Text>& text, bool shown);
    engine::RoutineHandle ticking_;
};
