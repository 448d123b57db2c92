#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The beasts' element, species, growth stage and rarity. Stored and sent as numbers; their names
// build resource paths, so the spellings ("Watter", "Flamingos") are part of stored data.
enum class BeastType : int32_t { Fire = 0, Wind = 1, Earth = 2, Watter = 3, Halloween = 4, Christmas = 5, Seasonal = 6, Easter = 7 };

enum class BeastSubType : int32_t {
    Chameleon = 0, Seal = 1, Sloth = 2, SnakeCake = 3, SpiderPumpkin = 4, SugarMaskBat = 5, Ostrich = 6,
    Mandrill = 7, Giraffe = 8, Bear = 9, Bunny = 10, Crab = 11, Fox = 12, Flamingos = 13, EasterBunny = 14,
    Otter = 15, Lama = 16, Pangolin = 17, OtterNew = 18, LamaNew = 19, PangolinNew = 20, Deer = 21,
    Raccoon = 22, Squirrel = 23, Pegasus = 24, Pig = 25, Cat = 26, Hummingbird = 27, Dragon = 28, Cow = 29
};

enum class EvolutionStage : int32_t { Egg = 0, Baby = 1, Teen = 2, Adult = 3 };

enum class BeastRarity : int32_t { Common = 0, NotThatCommon = 1, Rare = 2, MegaRare = 3, ExtremelyRare = 4 };

namespace BeastNames {

// The enumeration's name; empty for a number it does not define (an older or garbled record).
std::string Of(BeastType type);
std::string Of(BeastSubType subType);
std::string Of(EvolutionStage stage);
// The defined value of that name, or none.
std::optional<EvolutionStage> StageNamed(const std::string& name);
bool IsDefined(BeastSubType subType);

}  // namespace BeastNames
