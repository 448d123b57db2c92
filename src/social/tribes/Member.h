#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One player as a member of a tribe, or as one asking to join it. `id` is the player's id on
// the backend, also the one that join, kick and life requests name.
struct Member {
    std::optional<std::string> id;
    std::optional<std::string> facebookId;
    // Date ticks.
    int64_t joinDate = 0;
    std::optional<std::string> teamID;
    std::optional<std::string> location;
    bool isCaptain = false;
    int32_t livesSent = 0;
    int32_t role = 0;
    int64_t createDate = 0;
    std::optional<std::string> name;
    int32_t levelsPassed = 0;
    // The reward kind of the next cycle of helps.
    int32_t rewardType = 0;
    // Date ticks.
    int64_t lastActiveDate = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("id", id);
        f.field("facebookId", facebookId);
        f.field("joinDate", joinDate);
        f.field("teamID", teamID);
        f.field("location", location);
        f.field("isCaptain", isCaptain);
        f.field("livesSent", livesSent);
        f.field("role", role);
        f.field("createDate", createDate);
        f.field("name", name);
        f.field("levelsPassed", levelsPassed);
        f.field("rewardType", rewardType);
        f.field("lastActiveDate", lastActiveDate);
    }
};
