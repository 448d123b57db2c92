/*
 * Draws the tribe art in the constructor through MarbleArt and hands it out by number or by key.
 * One pass over the emblem table fills four sprite tables in step, so an id gives matching
 * pictures in all four. Lookups of an unknown id or key give null, so callers must be ready for an
 * empty sprite.
 */
#include "social/tribes/TribesReferences.h"

#include "gameplay/MarbleArt.h"

namespace {

using engine::Color;
using Pattern = MarbleArt::Pattern;

// The sign is tested first, because the cast below would turn a negative id into a huge index.
// With eight entries, 0 to 7 give a sprite, while -1 and 8 give null.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& table, int id) {
    if (id < 0 || id >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<size_t>(id)];
}

struct Emblem {
    Color colour;
    Pattern pattern;
};

// The position is the id: moving a row changes the picture behind existing ids, while a row added
// at the end leaves them alone.
const Emblem kEmblems[] = {
    {Color::FromRGBA8(220, 60, 60), Pattern::Star},    {Color::FromRGBA8(60, 120, 220), Pattern::Bolt},
    {Color::FromRGBA8(70, 180, 90), Pattern::Swirl},   {Color::FromRGBA8(240, 190, 40), Pattern::Facets},
    {Color::FromRGBA8(160, 80, 200), Pattern::Wings},  {Color::FromRGBA8(240, 130, 40), Pattern::Cracks},
    {Color::FromRGBA8(40, 190, 200), Pattern::Stripes}, {Color::FromRGBA8(200, 200, 210), Pattern::Skull},
};

}  // namespace

TribesReferences::TribesReferences() {
    int index = 0;
    for (const Emblem& emblem : kEmblems) {
        // The third emblem, for example, gets the names TribeIcon2 and TribeCard2.
        const std::string id = std::to_string(index++);
        tribeIcons.push_back(MarbleArt::Marble("TribeIcon" + id, emblem.colour, emblem.pattern, Color::White()));
        tribeIconsWithBackground.push_back(
            MarbleArt::Marble("TribeIconBg" + id, emblem.colour, emblem.pattern, Color::FromRGBA8(30, 40, 70)));
        tribeCardBackgrounds.push_back(
            MarbleArt::Marble("TribeCard" + id, emblem.colour, Pattern::Plain, emblem.colour));
        tribeCardBackgroundsSmall.push_back(
            MarbleArt::Marble("TribeCardSmall" + id, emblem.colour, Pattern::Pearl, emblem.colour));
    }
    // Role id 0 is the member, 1 the captain.
    roleIcons = {MarbleArt::Marble("TribeRoleMember", Color::FromRGBA8(150, 160, 180), Pattern::Plain, Color::White()),
                 MarbleArt::Marble("TribeRoleCaptain", Color::FromRGBA8(250, 200, 40), Pattern::Star, Color::White())};
    otherIcons = {{"default_card", MarbleArt::Marble("TribeDefaultCard", Color::FromRGBA8(90, 110, 150), Pattern::Plain,
                                                     Color::White())}};
}

// Refers to a table inside this object, so the result must not outlive it.
const std::vector<engine::SpritePtr>& TribesReferences::GetSelectableIcons(bool withBackground) const {
    return withBackground ? tribeIconsWithBackground : tribeIcons;
}

engine::SpritePtr TribesReferences::GetTribeIcon(int id) const { return At(tribeIcons, id); }
engine::SpritePtr TribesReferences::GetTribeIconWithBackground(int id) const { return At(tribeIconsWithBackground, id); }
engine::SpritePtr TribesReferences::GetTribeCardBackground(int id) const { return At(tribeCardBackgrounds, id); }
engine::SpritePtr TribesReferences::GetTribeSmallCardBackground(int id) const {
    return At(tribeCardBackgroundsSmall, id);
}
engine::SpritePtr TribesReferences::GetRoleIcon(int id) const { return At(roleIcons, id); }

// The key must match exactly; if two entries share one, the first wins.
engine::SpritePtr TribesReferences::GetSprite(const std::string& key) const {
    for (const TextImagePair& pair : otherIcons)
        if (pair.Key == key) return pair.Image;
    return nullptr;
}
