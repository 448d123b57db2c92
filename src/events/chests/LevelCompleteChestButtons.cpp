/*
 * Places the charmed and star chest buttons side by side on the level-complete screen. Show checks
 * each event in turn, and Place creates the button, registering its template on first use. The
 * time text and animation settings are handed over around Setup in an order that matters, since
 * the star button's Setup decides whether a gain is animated.
 */
#include "events/chests/LevelCompleteChestButtons.h"

#include "engine/Templates.h"
#include "engine/ui/Placement.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/CharmedChestButton.h"
#include "events/chests/StarChest.h"
#include "events/chests/StarChestButton.h"
#include "foundation/TimeConverter.h"
#include "foundation/TimeProvider.h"

namespace {

constexpr float kGainDelay = 0.8f;

std::string TimeLeft(engine::DateTime end) {
    // An end time already past shows as zero rather than negative, and part seconds are cut off:
    // 59.9 counts as 59.
    const double left = (end - TimeProvider::Current().Now()).TotalSeconds();
    return TimeConverter::FormatTime10(left > 0 ? static_cast<int32_t>(left) : 0,
                                       TimeConverter::ShortDateFormats::ShowSecondsOnlyWhenMinutes);
}

template <class Button>
Button* Place(engine::GameObject& parent, float x) {
    if (!engine::Templates::Has(Button::TemplateName)) Button::RegisterTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(Button::TemplateName, &parent);
    // A null result makes Show skip the button without using up its slot.
    if (!object) return nullptr;
    engine::PlaceAt(object, {0, 1}, {110, 120}, {x, -20});
    return object->GetComponent<Button>();
}

}  // namespace

void LevelCompleteChestButtons::Show(engine::GameObject& parent, bool passedNewLevel, int32_t starsGained) {
    float x = 16;
    CharmedChest& charmed = CharmedChest::Instance();
    std::optional<CCData> cc = charmed.GetEventData();
    if (cc && charmed.IsActive(cc) && CharmedChest::IsSplashPopupShown(cc))
        if (CharmedChestButton* button = Place<CharmedChestButton>(parent, x)) {
            button->showAnimation = passedNewLevel;
            button->timeText = TimeLeft(cc->endTime);
            button->Setup(*cc);
            button->SetTimeLeft();
            button->gainDelay = kGainDelay;
            // Button width 110 plus a gap of 10. The star button lands at 136 beside a charmed
            // one, or at 16 when that one is absent.
            x += 120;
        }
    StarChest& star = StarChest::Instance();
    // A local copy, so levelling the previous count below affects only this button and not the
    // stored record.
    std::optional<SCData> sc = star.GetEventData();
    if (sc && star.IsActive() && StarChest::IsSplashPopupShown(sc))
        if (StarChestButton* button = Place<StarChestButton>(parent, x)) {
            // The record keeps the last gain; a level without new stars shows none.
            if (starsGained <= 0) sc->starsCollectedInPreviousLevel = sc->starsCollected;
            button->timeText = TimeLeft(sc->endTime);
            button->Setup(*sc);
            button->SetTimeLeft();
            // Setup raises playAnimation only for a gain it can animate, so this check has to
            // follow it.
            if (button->playAnimation) button->gainDelay = kGainDelay;
        }
}

void LevelCompleteChestButtons::RegisterTemplates() {
    CharmedChestButton::RegisterTemplate();
    StarChestButton::RegisterTemplate();
}
