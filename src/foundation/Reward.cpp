/*
 * Converts reward kinds to and from their various names, exchanges rewards the player cannot use,
 * and reads rewards out of deep links. Two constant tables drive the name lookups. The constructor
 * with a kind and an amount passes through ShouldOverrideReward, which consults LegacyHandler, the
 * player's inventory and the shooter list, so the same arguments can give different rewards at
 * different times. AsStored goes round that rule.
 */
#include "foundation/Reward.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "backend/economy/EconomyWrapper.h"
#include "engine/Log.h"
#include "foundation/LegacyHandler.h"
#include "gameplay/specials/shooters/ShooterManager.h"

namespace {

struct KindNames {
    RewardType type;
    std::string_view rewardName;
    std::string_view deepLink;   // empty: not reachable by deep link
    std::string_view catalogue;  // shop catalogue and live-ops item names
    std::string_view item;       // item names of the deep-link handler
};

// The columns spell the same kind differently: MineField is "minefield" as a reward name,
// "mine_field" in deep links and "booster5" in the catalogue. Deep-link names are lower-cased
// before the search, so that column must stay in lower case. A kind without a row, such as
// SkinItem, is named "other" and cannot be found by any column.
constexpr KindNames kKindNames[] = {
    {RewardType::none, "other", "", "", ""},
    {RewardType::superstorm, "superstorm", "superstorm", "booster1", "superstorm"},
    {RewardType::thunderbolt, "thunderbolt", "thunderbolt", "booster2", "thunderbolt"},
    {RewardType::shockwave, "shockwave", "shockwave", "booster3", "shockwave"},
    {RewardType::potion, "magic_potion", "magic_potion", "potion", "magic_potion"},
    {RewardType::infinity_lives, "infinity_lives", "infinity_lives", "infinitylives", "infinity_lives"},
    {RewardType::gold, "gold", "gold", "gold", "gold"},
    {RewardType::life, "life", "life", "refill", "life"},
    {RewardType::MineField, "minefield", "mine_field", "booster5", ""},
    {RewardType::RainbowRush, "rainbowrush", "rainbow_rush", "booster6", ""},
    {RewardType::ChakraCharge, "chakracharge", "chakra_charge", "booster4", ""},
    {RewardType::RazoRaviver, "RazoRaviver", "", "", "RazoRaviver"},
    {RewardType::Gem, "gem", "gem", "gem", ""},
    {RewardType::ShooterGunTime, "shooter_gun_time", "shooter_gun_time", "shooter_gun_time", ""},
    {RewardType::ShooterDefrostTime, "shooter_defrost_time", "shooter_defrost_time", "shooter_defrost_time",
     ""},
    {RewardType::ShooterDegummyTime, "shooter_degummy_time", "shooter_degummy_time", "shooter_degummy_time",
     ""},
    {RewardType::ShooterRicochetTime, "shooter_ricochet_time", "shooter_ricochet_time",
     "shooter_ricochet_time", ""},
    {RewardType::ShooterMostExpensiveTime, "shooter_most_expensive_time", "shooter_most_expensive_time",
     "shooter_most_expensive_time", ""},
    {RewardType::InfiniteMineField, "infinite_mine_field", "infinite_mine_field", "infinite_mine_field",
     "infinite_mine_field"},
    {RewardType::InfiniteRainbowRush, "infinite_rainbow_rush", "infinite_rainbow_rush",
     "infinite_rainbow_rush", "infinite_rainbow_rush"},
    {RewardType::InfiniteChakraCharge, "infinite_chakra_charge", "infinite_chakra_charge",
     "infinite_chakra_charge", "infinite_chakra_charge"},
};

// The column is a template argument, so one search serves the deep-link, catalogue and item names.
template <std::string_view KindNames::*Column>
RewardType FindByName(std::string_view name) {
    // An empty cell means the kind has no name there, so empty text must not match it. Without
    // this check the answer would depend on the none row standing first.
    if (name.empty()) return RewardType::none;
    for (const KindNames& k : kKindNames) {
        if (k.*Column == name) return k.type;
    }
    return RewardType::none;
}

struct ShooterKind {
    std::string_view name;
    RewardType type;
};

// ShooterMostExpensiveTime has no entry because it stands for no fixed shooter; the override rule
// resolves it when a reward is built.
constexpr ShooterKind kShooterKinds[] = {
    {"Gun", RewardType::ShooterGunTime},
    {"Defrost", RewardType::ShooterDefrostTime},
    {"Degummy", RewardType::ShooterDegummyTime},
    {"Ricochet", RewardType::ShooterRicochetTime},
};

// Whether the player owns this shooter for good. An inventory not yet known owns nothing.
bool OwnsUnlimited(std::string_view shooterName) {
    const auto items = EconomyWrapper::Instance().ListOfPlayerItems();
    if (!items) return false;
    return std::any_of(items->begin(), items->end(), [&](const PlayerInventoryItem& item) {
        // Holding the item is not enough: an entry with the right name that is not Unlimited does
        // not count as owned.
        return item.Unlimited && item.ItemGUID == shooterName;
    });
}

// Goes through the shooters from the dearest down and takes the first that is neither "Default"
// nor owned for good. With Ricochet at 500 already owned and Gun at 300 not, the reward becomes
// ShooterGunTime with the same amount.
std::optional<Reward> MostExpensiveShooterNotOwned(int32_t amount) {
    // The pointers refer to the manager's own entries, so its list must not change while they are
    // in use.
    std::vector<const std::pair<std::string, ShooterData>*> byPrice;
    for (const auto& entry : ShooterManager::Instance().shooters) byPrice.push_back(&entry);
    // Stable, so shooters of equal price keep the order of the manager's list.
    std::stable_sort(byPrice.begin(), byPrice.end(),
                     [](const auto* a, const auto* b) { return a->second.price > b->second.price; });
    for (const auto* entry : byPrice) {
        if (entry->first == "Default" || OwnsUnlimited(entry->first)) continue;
        // This constructor runs the override rule again, but the shooter was just found not to be
        // owned, so nothing is replaced a second time and the recursion ends here.
        return Reward(Reward::ShooterGuidNameToTimedReward(entry->first), amount);
    }
    // Nothing is left to lend, so the number of minutes becomes the number of gold: 30 minutes
    // turn into 30 gold.
    return Reward::AsStored(RewardType::gold, amount);
}

// The 32-bit integer of a text, allowing surrounding blanks and a sign; none when it is not one.
std::optional<int32_t> ParseInt32(std::string_view text) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12x" is refused for what follows the number, and
    // "3000000000" because it does not fit in 32 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each character of `separators` splits on its own, and empty pieces are kept: "a&&b" gives "a",
// "" and "b". The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find_first_of(separators, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

}  // namespace

Reward::Reward(RewardType type_, int32_t amount_) : type(type_), amount(amount_) {
    if (auto replacement = ShouldOverrideReward(*this)) {
        type = replacement->type;
        amount = replacement->amount;
    }
}

Reward Reward::AsStored(RewardType type, int32_t amount) {
    Reward reward;
    reward.type = type;
    reward.amount = amount;
    return reward;
}

std::optional<Reward> Reward::ShouldOverrideReward(const Reward& reward) {
    switch (reward.type) {
        case RewardType::potion:
            // The potion amount is dropped: any number of blocked potions becomes 10 minutes of
            // infinite lives.
            if (LegacyHandler::BlockPotions) return AsStored(RewardType::infinity_lives, 10);
            return std::nullopt;
        case RewardType::ShooterGunTime:
        case RewardType::ShooterDefrostTime:
        case RewardType::ShooterDegummyTime:
        case RewardType::ShooterRicochetTime:
            if (OwnsUnlimited(ShooterRewardTimedToGuidName(reward.type))) {
                return AsStored(RewardType::gold, reward.amount);
            }
            return std::nullopt;
        case RewardType::ShooterMostExpensiveTime:
            return MostExpensiveShooterNotOwned(reward.amount);
        default:
            return std::nullopt;
    }
}

void Reward::SetInfiniteLives() {
    type = RewardType::infinity_lives;
    // In minutes, so GetAmountString shows it as "2h".
    amount = 120;
}

void Reward::SetRazoRaviver(int32_t amount_) {
    type = RewardType::RazoRaviver;
    amount = amount_;
}

bool Reward::IsTimed(RewardType type) {
    return std::find(TimedRewards.begin(), TimedRewards.end(), type) != TimedRewards.end();
}

std::string Reward::GetAmountString() const {
    if (!IsTimed(type)) return std::to_string(amount);
    if (amount < 60) return std::to_string(amount) + "m";
    // Integer division drops the remaining minutes, so both 60 and 119 read "1h".
    return std::to_string(amount / 60) + "h";
}

std::string Reward::GetRewardName(RewardType type) {
    for (const KindNames& k : kKindNames) {
        if (k.type == type) return std::string(k.rewardName);
    }
    return "other";
}

RewardType Reward::GetRewardTypeForDeepLink(std::string_view name) {
    std::string lower(name);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return FindByName<&KindNames::deepLink>(lower);
}

RewardType Reward::GetRewardItemTypeFrom(std::string_view catalogueName) {
    return FindByName<&KindNames::catalogue>(catalogueName);
}

RewardType Reward::GetRewardItemType(std::string_view itemName) {
    return FindByName<&KindNames::item>(itemName);
}

RewardType Reward::ShooterGuidNameToTimedReward(std::string_view name) {
    for (const ShooterKind& s : kShooterKinds) {
        if (s.name == name) return s.type;
    }
    return RewardType::none;
}

std::string Reward::ShooterRewardTimedToGuidName(RewardType type) {
    for (const ShooterKind& s : kShooterKinds) {
        if (s.type == type) return std::string(s.name);
    }
    return "";
}

// Keeps the last kind read in `pending` until an amount completes it.
// "rewardtype=gold&rewardamount=50/rewardtype=gem&rewardamount=5" gives 50 gold, then 5 gems.
std::vector<Reward> Reward::GetRewardsFromDeepLinkString(std::string_view query) {
    std::vector<Reward> rewards;
    RewardType pending = RewardType::none;
    for (std::string_view piece : Split(query, "&/\\")) {
        const auto pair = Split(piece, "=");
        // Skips pieces that are not exactly one key and one value; "a=b=c" splits into three and
        // is ignored.
        if (pair.size() != 2) continue;
        if (pair[0] == "rewardtype") {
            // An unknown kind sets this to none, so the amount after it is passed over without
            // being parsed or logged.
            pending = GetRewardTypeForDeepLink(pair[1]);
        } else if (pair[0] == "rewardamount" && pending != RewardType::none) {
            const auto value = ParseInt32(pair[1]);
            if (!value) {
                engine::Log::Error("Deep link rewards: amount \"" + std::string(pair[1]) +
                                   "\" is not a 32-bit integer; keeping the rewards read before it");
                return rewards;
            }
            // Built through the override rule, so the list can hold another kind than the link
            // named.
            rewards.emplace_back(pending, *value);
            // Each kind is used once; a second amount needs a new "rewardtype" before it.
            pending = RewardType::none;
        }
    }
    return rewards;
}
