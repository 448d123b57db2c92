#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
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
// Shows the info popup that tells the player the tribe screens need the network.
void ShowNoInternetAlert();
}  // namespace TribeViews

// One tribe in a list: its name, members, kind, required level, weekly helps and last activity,
// and the join button (or, in a tribe, edit and leave).
class TribeSelection : public engine::Component {
public:
    static constexpr const char* TemplateName = "Tribes/TribeSelection";
    static void RegisterTemplate();

    void Init(const Team& tribe);
    // Checks the name, the cap and the kind, then joins or asks to join. Without a valid name it
    // asks for one and joins once the name popup has closed with a valid one.
    void JoinTribe();

    engine::Handle<engine::Text> nameText, teamMembersText, teamDescriptionText, teamTypeText, requiredLevelText,
        weeklyHelpsText, lastActiveText;
    engine::Handle<engine::Image> tribeImage;
    engine::Handle<engine::Button> joinButton, editButton, leaveButton;
    Team tribe;

private:
    engine::Routine JoinAfterName();
};
