#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/JsonRecord.h"
#include "events/skins/SkinSeason.h"
#include "foundation/RewardType.h"
#include "foundation/RewardTypeNames.h"
#include "monthlypass/quests/QuestConfig.h"

// The pass's configuration, delivered by the remote configuration "MonthlyPassConfig" and kept as
// that text. Member names are read in any letter case, enumerations from a name or a number.
namespace MonthlyPass::Logic {

struct MonthlyPassReward {
    RewardType Type = RewardType::none;
    int32_t Amount = 0;

    bool operator==(const MonthlyPassReward&) const = default;
};

}  // namespace MonthlyPass::Logic

// The kind travels as its name (a number is read too) and is always written; an unknown name fails
// the whole read. Elsewhere reward kinds stay numbers, so this record has a codec of its own.
template <>
struct engine::JsonCodec<MonthlyPass::Logic::MonthlyPassReward> {
    static Json Write(const MonthlyPass::Logic::MonthlyPassReward& reward);
    static bool Read(const Json& j, MonthlyPass::Logic::MonthlyPassReward& out, JsonReadContext& c);
};

namespace MonthlyPass::Logic {

struct MonthlyPassRewardConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    std::vector<MonthlyPassReward> Rewards;

    bool operator==(const MonthlyPassRewardConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Rewards", Rewards);
    }
};

struct MonthlyPassMilestoneConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    int32_t MilestoneNumber = 0;
    // What this milestone adds to the track, not the running total.
    int32_t XpGoal = 0;
    MonthlyPassRewardConfig RegularRewardConfig;
    MonthlyPassRewardConfig PremiumRewardConfig;

    bool operator==(const MonthlyPassMilestoneConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("MilestoneNumber", MilestoneNumber);
        f.field("XpGoal", XpGoal);
        f.field("RegularRewardConfig", RegularRewardConfig);
        f.field("PremiumRewardConfig", PremiumRewardConfig);
    }
};

struct MonthlyPassMilestoneTrackConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    // In track order: the order in which XP fills them.
    std::vector<MonthlyPassMilestoneConfig> Milestones;

    bool operator==(const MonthlyPassMilestoneTrackConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Milestones", Milestones);
    }
};

struct MonthlyPassSeasonConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    int32_t SeasonNumber = 0;
    // UTC; the season runs from StartTime up to, not including, EndTime.
    engine::DateTime StartTime;
    engine::DateTime EndTime;
    ::SkinSeason SkinSeason = ::SkinSeason::Halloween;

    bool operator==(const MonthlyPassSeasonConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("SeasonNumber", SeasonNumber);
        f.field("StartTime", StartTime);
        f.field("EndTime", EndTime);
        f.field("SkinSeason", SkinSeason);
    }
};

struct MonthlyPassSeasonsConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    std::vector<MonthlyPassSeasonConfig> Seasons;

    bool operator==(const MonthlyPassSeasonsConfig&) const = default;

    template <class F>
    void JsonFields(F& f) {
        f.field("Seasons", Seasons);
    }
};

struct MonthlyPassConfig {
    static constexpr bool JsonMemberNamesAnyCase = true;
    int32_t MinLevel = 0;
    // Only its time of day counts: the local moment of the daily quest draw.
    engine::DateTime QuestResetTime;
    int32_t Version = 0;
    // In the integer form of the application version (major * 1000000 + minor * 1000 + patch * 10).
    int32_t MinGameVersion = 0;
    MonthlyPass::Logic::QuestSystemConfig QuestSystemConfig;
    MonthlyPassMilestoneTrackConfig MilestoneTrackConfig;
    MonthlyPassSeasonsConfig SeasonsConfig;

    template <class F>
    void JsonFields(F& f) {
        f.field("MinLevel", MinLevel);
        f.field("QuestResetTime", QuestResetTime);
        f.field("Version", Version);
        f.field("MinGameVersion", MinGameVersion);
        f.field("QuestSystemConfig", QuestSystemConfig);
        f.field("MilestoneTrackConfig", MilestoneTrackConfig);
        f.field("SeasonsConfig", SeasonsConfig);
    }
};

}  // namespace MonthlyPass::Logic

inline engine::Json engine::JsonCodec<MonthlyPass::Logic::MonthlyPassReward>::Write(const MonthlyPass::Logic::MonthlyPassReward& reward) {
    Json out = Json::object();
    std::string_view name = RewardTypeName(reward.Type);
    // A kind without a name goes out as its number, which reads back the same.
    out["Type"] = name.empty() ? Json(static_cast<int32_t>(reward.Type)) : Json(std::string(name));
    out["Amount"] = reward.Amount;
    return out;
}

inline bool engine::JsonCodec<MonthlyPass::Logic::MonthlyPassReward>::Read(const Json& j, MonthlyPass::Logic::MonthlyPassReward& out, JsonReadContext& c) {
    if (!j.is_object()) return c.Fail(std::string("expected an object, got ") + j.type_name());
    MonthlyPass::Logic::MonthlyPassReward read = out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_null()) continue;
        const bool isType = detail::EqualsIgnoringCase(it.key(), "Type");
        if (!isType && !detail::EqualsIgnoringCase(it.key(), "Amount")) continue;
        c.PushMember(it.key());
        bool ok = true;
        if (!isType) {
            ok = JsonCodec<int32_t>::Read(it.value(), read.Amount, c);
        } else if (it.value().is_string()) {
            const auto& text = it.value().get_ref<const std::string&>();
            std::optional<RewardType> type = RewardTypeFromName(text);
            ok = type ? (read.Type = *type, true) : c.Fail("'" + text + "' is not a reward type");
        } else {
            int32_t code = 0;
            ok = JsonCodec<int32_t>::Read(it.value(), code, c);
            read.Type = static_cast<RewardType>(code);
        }
        c.Pop();
        if (!ok) return false;
    }
    out = read;
    return true;
}
