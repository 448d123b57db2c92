#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/tribes/Team.h"

// Texts and steps the tribe cards and forms share.
namespace TribeViews {
// " n/30": the member count against the cap.
std::string MembersText(const Team& team);
// "open" or "closed", localised.
std::string TypeText(TribeType type);
// "today", "yesterday" or "days_ago" with the whole days, for a date in ticks against now.
std::string LastActiveText(int64_t dateTicks, int64_t nowTicks);
// The next required level: the step (25, 50 or 100) goes by the value before the change and
// the ends wrap (below 25 to 1000, above 1000 to 25). Increase passes -1, decrease +1.
int32_t SteppedLevel(int32_t level, int direction);
// Open and Closed alternate; Max is never a tribe's kind.
TribeType SteppedType(TribeType type, int direction);
// A label for another player's text: shown as written, markup in it takes no effect.
engine::Handle<engine::Text> PlainLabel(engine::GameObject* parent, const std::string& name, float size, engine::Vector2 box,
                                        engine::Vector2 at, engine::Color colour);
// The date of the ticks as the device writes a short date (month/day/year).
std::string ShortDate(int64_t ticks);
// The length in 16-bit text units, as the name limits count.
int Utf16Length(const std::string& text);
// Without the blanks at either end.
std::string TrimBlanks(const std::string& text);
// The alert under a tribe name that is too short.
std::string MinimumNameText();
// What the create and edit forms write into a tribe record.
void WriteForm(Team& tribe, const std::string& name, const std::string& description, TribeType type, int32_t requiredLevel,
               int32_t iconId);
// Shows the info popup that tells the player the tribe screens need the network.
void ShowNoInternetAlert();
}  // namespace TribeViews

// One tribe in a list: its name, members, kind, required level, weekly helps and last activity,
// and the join button (or, in a tribe, edit and leave).
class TribeSelection : public engine::Component {
public:
    static constexpr const char* TemplateName = "Tribes/TribeSelection";
    static void RegisterTemplate();

    // `onMoreClick`, when given, replaces the more-info button's own toggle.
    void Init(const Team& tribe, std::function<void()> onMoreClick = nullptr);
    void UpdateScreen(const Team& tribe);
    // Opens or folds the card's details ("ShowTribeInfo" / "HideTribeInfo").
    void ViewInfoToggle();
    bool opened() const { return _opened; }
    // Checks the name, the cap and the kind, then joins or asks to join. Without a valid name it
    // asks for one and joins once the name popup has closed with a valid one.
    void JoinTribe();

    engine::Handle<engine::Text> nameText, teamMembersText, teamDescriptionText, teamTypeText, requiredLevelText,
        weeklyHelpsText, lastActiveText;
    // The details the card opens to: the whole description.
    engine::Handle<engine::Text> detailsText;
    engine::Handle<engine::Image> tribeImage;
    engine::Handle<engine::Button> btnMoreInfo, joinButton, editButton, leaveButton;
    engine::Handle<engine::Animator> anim;
    Team tribe;

private:
    void InitWhileNotInTribe();
    void InitWhileInTribe();
    engine::Routine JoinAfterName();
    bool _opened = false;
};
