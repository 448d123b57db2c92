// The ranking event's re-sync with the backend: the event's state both ways, the leaderboard
// and the reward's collected mark. Each request ends in exactly one of its success delegate and
// `fail`; a reply that does not read in full is a failure, so no half-read state reaches the
// event.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "backend/api/KDBWebService.h"
#include "foundation/ABTestingController.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"

namespace {

using Body = KDBWebService::Body;

// Thrown for a member that is missing or does not convert; caught where the reply is read.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Body& Field(const Body& object, const char* name) {
    // On a value that isn't an object, find gives end(), so such a reply is reported as a missing
    // member. The reference returned points into `object` and is valid only as long as that is.
    auto it = object.find(name);
    if (it == object.end()) throw Unreadable(std::string(name) + " is missing");
    return *it;
}

// Whole numbers come as JSON integers or as their decimal text.
template <class T>
T Integer(const Body& object, const char* name) {
    const Body& value = Field(object, name);
    if (value.is_number_integer()) {
        // Unsigned values are compared as uint64_t, so a huge one can't wrap to a negative number
        // and pass. For int32_t, 2147483647 is accepted and 2147483648 falls through to the throw.
        if (value.is_number_unsigned()) {
            const auto number = value.get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(number);
        } else {
            const auto number = value.get<int64_t>();
            if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max())
                return static_cast<T>(number);
        }
        throw Unreadable(std::string(name) + " is out of range");
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        T number{};
        const char* end = text.data() + text.size();
        auto [at, error] = std::from_chars(text.data(), end, number);
        // "42" and "-5" are accepted; "", " 42", "42.0" and a value too large for T are not. JSON
        // floats such as 42.0 reach neither branch and throw as well.
        if (!text.empty() && error == std::errc() && at == end) return number;
    }
    throw Unreadable(std::string(name) + " is not a whole number");
}

std::string Text(const Body& object, const char* name) {
    const Body& value = Field(object, name);
    if (value.is_string()) return value.get<std::string>();
    // An id sent as the number 123 is taken as the text "123".
    if (value.is_number_integer()) return value.dump();
    throw Unreadable(std::string(name) + " is not a text");
}

// Accepts a JSON boolean or its word in any letter case, such as "True". Numbers and texts like
// "1" throw.
bool Flag(const Body& object, const char* name) {
    const Body& value = Field(object, name);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The parameter is unsigned char because tolower is undefined for negative char values,
        // which bytes outside ASCII can be.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        if (text == "true") return true;
        if (text == "false") return false;
    }
    throw Unreadable(std::string(name) + " is not a boolean");
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The event's type and the player's ids, which every re-sync body starts with.
Body EventBody(const KReCore* event) {
    Body body = Body::object();
    // With no event the type is sent as 0, so callers may pass null.
    body["EventType"] = event ? static_cast<int32_t>(event->Type) : 0;
    body["FbId"] = KPlayer::GetPlayerFBID();
    body["DeviceId"] = KPlayer::deviceID();
    return body;
}

}  // namespace

// Runs one request and settles its outcome. `read` checks the reply and returns the success call
// ready to run, or an empty function when the reply can't be used. `fail` is run in one place,
// after the await.
engine::Routine KDBWebService::ReRequest(std::string endpoint, Body body,
                                         std::function<std::function<void()>(const Body& reply)> read,
                                         std::function<void()> fail) {
    // Shared because the callback holds its own copy of its captures: a plain bool captured by
    // value would never change here.
    auto successInvoked = std::make_shared<bool>(false);
    auto done = [successInvoked, read](bool wwwError, const std::string& wwwData) {
        if (wwwError) return;
        Body reply;
        if (!UtilIsRequestSuccsses(wwwData, reply)) return;
        std::function<void()> call = read(reply);
        if (!call) return;
        // Marked first: a delegate that throws must not be followed by `fail` as well.
        *successInvoked = true;
        call();
    };
    co_await UtilDoWWWRequest(HttpRequestType::POST, endpoint, std::move(body), done, kReSyncTimeLimit);
    // All the early returns of the callback end here with the flag still false: a failed request,
    // a reply that fails the check and one that `read` refused.
    if (!*successInvoked && fail) fail();
}

int32_t KDBWebService::LeaderboardMapSegment() {
    // With the override on, the segment is the player's own, capped at 3: 2 stays 2 and 5 becomes
    // 3. Otherwise it is the map part that holds the event's start level, or level 0 without an
    // event.
    if (ABTestingController::GetBoolValue(ABTestingVariable::MatchmSegOverride))
        return std::min(KPlayer::Segmentation(), 3);
    const KReCore* event = KPlayer::RankingEvent.get();
    return KSceneMap::GetMapPart(event ? event->StartLevel : 0);
}

void KDBWebService::ReSyncState(ReSyncStateDelegate success, std::function<void()> fail) {
    // The event is read only while the body is built. The reply callback doesn't capture this
    // pointer, so it doesn't matter if the event is replaced meanwhile.
    const KReCore* event = KPlayer::RankingEvent.get();
    Body body = Body::object();
    body["EventId"] = event ? event->EventID : 0;
    Body common = EventBody(event);
    for (auto& [key, value] : common.items()) body[key] = std::move(value);
    body["State"] = event ? static_cast<int32_t>(event->State) : 0;
    body["Score"] = event ? event->Score : 0;
    body["PassedLevels"] = event ? event->PassedLevelsString() : "0";
    body["StartLevel"] = event ? event->StartLevel : 0;
    body["MaxLevel"] = event ? event->MaxLevel : 0;
    body["DoubleBoosterActivationTime"] = event ? event->reJcDoubleBoosterCore.ActivationTime : 0;
    body["DoubleBoosterState"] = event ? static_cast<int32_t>(event->reJcDoubleBoosterCore.state) : 0;
    auto read = [success](const Body& reply) {
        try {
            // Read in the delegate's order, all before it runs: a bad member calls nothing.
            const auto eventId = Integer<int32_t>(reply, "EventId");
            const auto state = Integer<int32_t>(reply, "State");
            const auto score = Integer<int32_t>(reply, "Score");
            const std::string passed = Text(reply, "PassedLevels");
            const auto startLevel = Integer<int32_t>(reply, "StartLevel");
            const auto maxLevel = Integer<int32_t>(reply, "MaxLevel");
            const auto league = Integer<int32_t>(reply, "League");
            const bool collected = Flag(reply, "CollectedReward");
            const auto position = Integer<int32_t>(reply, "Position");
            const auto rankUps = Integer<int32_t>(reply, "DbRankUps");
            // Read as 64 bits, unlike the other numbers, so an activation time beyond the int32_t
            // range is still accepted.
            const auto activation = Integer<int64_t>(reply, "DoubleBoosterActivationTime");
            const auto boosterState = Integer<int32_t>(reply, "DoubleBoosterState");
            // The values are copied into the call. It is a non-empty function even when `success`
            // is empty, so ReRequest counts the reply as a success and doesn't run `fail`.
            return std::function<void()>([=] {
                if (success)
                    success(eventId, state, score, passed, startLevel, maxLevel, league, collected, position,
                            rankUps, activation, boosterState);
            });
        } catch (const Unreadable&) {
            // The empty function tells ReRequest that the reply was refused, which leads to
            // `fail`.
            return std::function<void()>();
        }
    };
    StartCoroutine(ReRequest("ReSyncStateWithDoubleReward", std::move(body), read, std::move(fail)));
}

void KDBWebService::ReGetLeaderboard(ReGetLeaderboardDelegate success, std::function<void()> fail) {
    Body body = EventBody(KPlayer::RankingEvent.get());
    body["MapSegment"] = LeaderboardMapSegment();
    auto read = [success](const Body& reply) {
        try {
            const auto nextRank = Integer<int32_t>(reply, "NextRank");
            const auto lowerRank = Integer<int32_t>(reply, "LowerRank");
            const Body& list = Field(reply, "Leaderboard");
            if (!list.is_array()) throw Unreadable("Leaderboard is not a list");
            std::vector<KReLeaderboardEntry> rows;
            // One bad row throws and drops the whole leaderboard; the rows gathered so far are
            // discarded with it.
            for (const Body& element : list) {
                if (!element.is_object()) throw Unreadable("a leaderboard row is not an object");
                KReLeaderboardEntry row;
                row.FBID = Text(element, "FbId");
                row.Name = Text(element, "Name");
                row.Score = Integer<int32_t>(element, "Score");
                // The player's own row may carry "me", in any letter case, instead of an id. It is
                // marked and given the real social id, so the delegate never sees the placeholder.
                if (Lower(row.FBID) == "me") {
                    row.IsMe = true;
                    row.FBID = KPlayer::GetPlayerFBID();
                }
                rows.push_back(std::move(row));
            }
            return std::function<void()>([=] {
                if (success) success(nextRank, lowerRank, rows);
            });
        } catch (const Unreadable&) {
            return std::function<void()>();
        }
    };
    StartCoroutine(ReRequest("regetleaderboard", std::move(body), read, std::move(fail)));
}

void KDBWebService::ReSetCollectedReward(ReSetCollectedRewardDelegate success, std::function<void()> fail) {
    // Nothing is read from the reply: passing the success check in ReRequest is enough. The
    // wrapper is returned even without a delegate, because an empty function would count as a
    // failure.
    auto read = [success](const Body&) {
        return std::function<void()>([success] {
            if (success) success();
        });
    };
    StartCoroutine(ReRequest("resetcollectedreward", EventBody(KPlayer::RankingEvent.get()), read, std::move(fail)));
}
