#include "integrations/DeepLinkBeastReward.h"

#include <array>

#include "events/legacy/SeasonalTicket.h"

namespace {

constexpr std::array kBeastTypes = {"Fire", "Wind", "Earth", "Watter", "Halloween", "Christmas", "Seasonal", "Easter"};
constexpr std::array kBeastSubTypes = {
    "Chameleon", "Seal",    "Sloth",       "SnakeCake", "SpiderPumpkin", "SugarMaskBat", "Ostrich",     "Mandrill",
    "Giraffe",   "Bear",    "Bunny",       "Crab",      "Fox",           "Flamingos",    "EasterBunny", "Otter",
    "Lama",      "Pangolin", "OtterNew",   "LamaNew",   "PangolinNew",   "Deer",         "Raccoon",     "Squirrel",
    "Pegasus",   "Pig",     "Cat",         "Hummingbird", "Dragon",      "Cow"};
constexpr std::array kEvolutionStages = {"Egg", "Baby", "Teen", "Adult"};

template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

namespace DeepLinkBeastReward {

Ticket CurrentTicket() {
    SeasonalTicket ticket = SeasonalTicket::LoadEventFromPlayerPrefs();
    return {ticket.isActive, ticket.beastRewardType, ticket.beastRewardSubtype};
}

std::string TemplateName(int32_t stage) {
    const Ticket ticket = CurrentTicket();
    const char* type = NameAt(kBeastTypes, ticket.beastType);
    const char* subtype = NameAt(kBeastSubTypes, ticket.beastSubType);
    const char* evolution = NameAt(kEvolutionStages, stage);
    if (!type || !subtype || !evolution) return {};
    return std::string(type) + subtype + evolution;
}

}  // namespace DeepLinkBeastReward
