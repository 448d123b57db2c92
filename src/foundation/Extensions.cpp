/*
 * Collects independent helpers for rounding, text, scene nodes and rewards. The blank-text test
 * decodes UTF-8 itself through NextCodePoint, and ToReward builds on ToRewardType, so an unknown
 * prize kind throws from both.
 */
#include "foundation/Extensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Crypto.h"
#include "foundation/KSingletoneAudioController.h"

// Scales by 10^decimals, rounds to a whole number with ties going to the even neighbour, and
// scales back: 0.125 with 2 decimals becomes 12.5, then 12, then 0.12.
float Extensions::RoundToDec(float number, int decimals) {
    const float f = std::pow(10.0f, static_cast<float>(decimals));
    const float n = number * f;
    const double whole = std::trunc(static_cast<double>(n));
    const double fraction = static_cast<double>(n) - whole;
    const bool even = std::fmod(whole, 2.0) == 0.0;
    double rounded;
    if (n >= 0) {
        rounded = fraction == 0.5 ? (even ? whole : whole + 1) : std::floor(static_cast<double>(n) + 0.5);
    } else {
        // Mirrors the positive case, since trunc leaves a negative fraction here: -2.5 gives -2
        // and -3.5 gives -4.
        rounded = fraction == -0.5 ? (even ? whole : whole - 1) : std::ceil(static_cast<double>(n) - 0.5);
    }
    return static_cast<float>(rounded / f);
}

void Extensions::PlayClickSound() {
    // Stays silent when there is no audio controller.
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Click1", 1, 1);
}

std::string Extensions::Repeat(char character, int count) {
    // A negative count would turn into a huge size_t, so anything below 1 gives empty text.
    return count > 0 ? std::string(static_cast<size_t>(count), character) : std::string();
}

namespace {

// The next code point of UTF-8 text; a broken sequence reads as one byte that is not a space.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Covers a stray continuation byte and a sequence cut off by the end of the text. Moving on by
    // one byte ensures that the caller's loop ends.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Drops the length bits of the lead byte, and each later byte adds six bits: E2 80 89 gives 2,
    // then 0x80, then 0x2009, a thin space.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Covers the ASCII blanks and the wider Unicode spaces. The zero-width space U+200B is not among
// them, so text holding it is not blank.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

// Empty text counts as blank, because the loop finds nothing against it.
bool Extensions::IsNullOrWhiteSpace(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) return false;
    }
    return true;
}

// Joins the first four digest bytes, lowest first, so a text gives the same seed on any platform.
// The seed is negative when the fourth byte is 0x80 or more.
int32_t Extensions::SeedFromText(std::string_view seed) {
    auto digest = engine::Crypto::Md5(engine::AsBytes(seed));
    uint32_t value = static_cast<uint32_t>(digest[0]) | static_cast<uint32_t>(digest[1]) << 8 |
                     static_cast<uint32_t>(digest[2]) << 16 | static_cast<uint32_t>(digest[3]) << 24;
    return static_cast<int32_t>(value);
}

void Extensions::ClearTransform(engine::GameObject& node) {
    for (const auto& child : node.children()) engine::GameObject::Destroy(child.get());
}

void Extensions::Reset(engine::GameObject& node, bool resetScale) {
    node.transform().SetLocalPosition({0, 0, 0});
    node.transform().SetLocalRotation(0);
    if (resetScale) node.transform().SetLocalScale({0, 0, 0});
}

void Extensions::ParentAndReset(engine::GameObject& node, engine::GameObject* parent, bool resetScale) {
    node.SetParent(parent);
    // Runs after the parent is set, so the local position and rotation end at zero whatever the
    // change of parent did to them.
    Reset(node, resetScale);
}

// Maps by name rather than by casting the number, so the two enums may number their kinds
// differently. A new prize kind needs its own case here, or it reaches the throw below.
RewardType Extensions::ToRewardType(KDailyPrizeData::DPItemType dpItemType) {
    using DP = KDailyPrizeData::DPItemType;
    switch (dpItemType) {
        case DP::none:
            return RewardType::none;
        case DP::superstorm:
            return RewardType::superstorm;
        case DP::thunderbolt:
            return RewardType::thunderbolt;
        case DP::shockwave:
            return RewardType::shockwave;
        case DP::gold:
            return RewardType::gold;
        case DP::potion:
            return RewardType::potion;
        case DP::infinity_lives:
            return RewardType::infinity_lives;
        case DP::MineField:
            return RewardType::MineField;
        case DP::rainbow_rush:
            return RewardType::RainbowRush;
        case DP::ChakraCharge:
            return RewardType::ChakraCharge;
        case DP::gem:
            return RewardType::Gem;
    }
    throw std::out_of_range("dpItemType: " + std::to_string(static_cast<int32_t>(dpItemType)) +
                            " is not a daily-prize item kind");
}

Reward Extensions::ToReward(const KDailyPrizeData::DPRewardItem& dpRewardItem) {
    // A time outside the integer range (or not a number) would make the truncation undefined.
    double time = std::isfinite(dpRewardItem.time) ? std::trunc(static_cast<double>(dpRewardItem.time)) : 0.0;
    // The sum is limited while still a double, because casting a value outside the int32 range is
    // undefined. An amount of 2 with a time of 1.9 gives 2 + 1 = 3.
    double amount = std::clamp(static_cast<double>(dpRewardItem.amount) + time,
                               static_cast<double>(std::numeric_limits<int32_t>::min()),
                               static_cast<double>(std::numeric_limits<int32_t>::max()));
    return Reward(ToRewardType(dpRewardItem.type), static_cast<int32_t>(amount));
}
