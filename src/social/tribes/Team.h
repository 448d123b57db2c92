#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The kinds of tribe; the lower-cased name is the localisation key the kind is shown under.
enum class TribeType : int32_t {
    Open = 0,    // anyone who qualifies joins at once
    Closed = 1,  // joining takes a request that a captain accepts
    Max = 2,     // count of kinds, never a tribe's type
};

// A tribe as the backend describes it. Texts the backend has not set stay null, and are written
// as null, so a new tribe goes out without an id of its own.
struct Team {
    std::optional<std::string> id;
    std::optional<std::string> name;
    int32_t iconId = 0;
    TribeType type = TribeType::Open;
    int32_t requiredLevel = 0;
    // Set by the backend and carried through unchanged.
    int64_t creationTime = 0;
    // Date ticks.
    int64_t lastTimeActive = 0;
    std::optional<std::string> description;
    std::vector<std::string> membersIDs;
    std::optional<std::string> location;
    std::vector<std::string> bannedMembersIds;
    int32_t weeklyHelp = 0;
    int32_t teamsScore = 0;
    // This player's join request to the tribe went through.
    bool isRequestSent = false;

    template <class F>
    void JsonFields(F& f) {
        f.field("id", id);
        f.field("name", name);
        f.field("iconId", iconId);
        f.field("type", type);
        f.field("requiredLevel", requiredLevel);
        f.field("creationTime", creationTime);
        f.field("lastTimeActive", lastTimeActive);
        f.field("description", description);
        f.field("membersIDs", membersIDs);
        f.field("location", location);
        f.field("bannedMembersIds", bannedMembersIds);
        f.field("weeklyHelp", weeklyHelp);
        f.field("teamsScore", teamsScore);
        f.field("isRequestSent", isRequestSent);
    }
};
