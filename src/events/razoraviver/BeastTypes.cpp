/*
 * Turns beast enumeration values into names by their position in a table, and stage names back
 * into values. A number outside its table gives an empty name, which also serves as the test for a
 * defined species.
 */
#include "events/razoraviver/BeastTypes.h"

#include <array>

namespace {

// Positions must match the enumeration's numbers: an entry inserted in the middle would rename
// those after it.
constexpr std::array kTypes = {"Fire", "Wind", "Earth", "Watter", "Halloween", "Christmas", "Seasonal", "Easter"};
constexpr std::array kSubTypes = {
    "Chameleon", "Seal",     "Sloth",    "SnakeCake", "SpiderPumpkin", "SugarMaskBat", "Ostrich",     "Mandrill",
    "Giraffe",   "Bear",     "Bunny",    "Crab",      "Fox",           "Flamingos",    "EasterBunny", "Otter",
    "Lama",      "Pangolin", "OtterNew", "LamaNew",   "PangolinNew",   "Deer",         "Raccoon",     "Squirrel",
    "Pegasus",   "Pig",      "Cat",      "Hummingbird", "Dragon",      "Cow"};
constexpr std::array kStages = {"Egg", "Baby", "Teen", "Adult"};

template <size_t N>
std::string NameAt(const std::array<const char*, N>& names, int32_t index) {
    // The sign is tested before the cast to an unsigned index. Of the 30 species, 29 gives "Cow";
    // 30 gives an empty name.
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : "";
}

}  // namespace

namespace BeastNames {

std::string Of(BeastType type) { return NameAt(kTypes, static_cast<int32_t>(type)); }
std::string Of(BeastSubType subType) { return NameAt(kSubTypes, static_cast<int32_t>(subType)); }
std::string Of(EvolutionStage stage) { return NameAt(kStages, static_cast<int32_t>(stage)); }

std::optional<EvolutionStage> StageNamed(const std::string& name) {
    for (size_t i = 0; i < kStages.size(); ++i)
        if (name == kStages[i]) return static_cast<EvolutionStage>(i);
    return std::nullopt;
}

bool IsDefined(BeastSubType subType) { return !Of(subType).empty(); }

}  // namespace BeastNames
