#include "social/SocialTestFixture.h"

#include <chrono>

#include "Identity.h"
#include "engine/MainThread.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"

namespace socialtest {

using engine::Json;

// The address is copied in the initialiser list, before the body overwrites it.
SocialTest::SocialTest() : savedUrl_(KDBWebService::webServiceUrl) {
    KDBWebService::SetTransport(nullptr);
    if (backend.Start() > 0)
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
    else
        ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
    // The plain pointer has to be taken before the move, which leaves `fake` empty. It is valid
    // until the destructor installs nullptr.
    auto fake = std::make_unique<platform::FakeSocialNetwork>();
    sdk = fake.get();
    platform::InstallSocialNetwork(std::move(fake));
    KSingletoneFacebook::Instance().ResetForTests();
    KPlayer::listFBFriendsUsingApp.clear();
    KPlayer::listInvitableFBUFriends.clear();
    saveListener_ = KSaveLoad::SaveStarted.AddListener(
        [this](const std::string& description, const KSaveLoad::Parts&) { saves.push_back(description); });
}

SocialTest::~SocialTest() {
    // The listener captures this object and writes to its `saves`, so it must not stay registered
    // beyond it.
    KSaveLoad::SaveStarted.RemoveListener(saveListener_);
    backend.Stop();
    KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = savedUrl_;
    KSingletoneFacebook::Instance().ResetForTests();
    platform::InstallSocialNetwork(nullptr);
    KPlayer::listFBFriendsUsingApp.clear();
    KPlayer::listInvitableFBUFriends.clear();
}

std::vector<std::string> SocialTest::Trace() const {
    std::vector<std::string> names;
    for (const auto& call : sdk->calls) {
        // A delete of /x is listed as "DELETE /x" and another graph call as "Graph /x", while
        // other SDK calls appear by bare name.
        if (call.name == "Graph")
            names.push_back((call.method == platform::GraphMethod::Delete ? "DELETE " : "Graph ") + call.path);
        else
            names.push_back(call.name);
    }
    return names;
}

Json SocialTest::FriendMap(const std::string& id) {
    return {{"id", id},
            {"first_name", "Friend " + id},
            {"picture", {{"data", {{"url", "http://127.0.0.1:1/" + id + ".png"}}}}}};
}

std::map<std::string, Json> SocialTest::Profile(const std::string& id, const std::string& name,
                                                const std::vector<std::string>& friends) {
    std::map<std::string, Json> profile;
    // An empty id or name leaves its key out altogether, while "friends" is present even when the
    // list is empty.
    if (!id.empty()) profile["id"] = id;
    if (!name.empty()) profile["first_name"] = name;
    Json list = Json::array();
    for (const std::string& friendId : friends) list.push_back(FriendMap(friendId));
    profile["friends"] = {{"data", list}};
    return profile;
}

bool SocialTest::AwaitRequests(size_t count) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // An answer reaches the game through a worker and the main thread's queue, and what the game
    // does with it may send the next request: the requests are done once the stand-in has seen
    // them and nothing has been running or queued for a few frames in a row. Frames wait for
    // the workers rather than run ahead of them, so no time limit of the game runs out early.
    int quietFrames = 0;
    while (backend.RequestCount() < count || quietFrames < 3) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !engine::WorkerPool::WaitUntilIdle(left)) return false;
        Frames(1);
        // A zero wait only asks whether the workers are idle. One busy frame sets the count of
        // quiet frames back to 0.
        const bool quiet =
            engine::WorkerPool::WaitUntilIdle(std::chrono::milliseconds(0)) && engine::MainThread::PendingCount() == 0;
        quietFrames = quiet ? quietFrames + 1 : 0;
    }
    return true;
}

std::vector<std::string> SocialTest::EndpointsSeen() const {
    std::vector<std::string> names;
    for (const auto& request : backend.Requests()) names.push_back(request.endpoint);
    return names;
}

std::vector<std::string> SocialTest::LoadCalls() const {
    std::vector<std::string> names = EndpointsSeen();
    std::erase(names, "GetUserGuidMultiKey");
    return names;
}

void SocialTest::SeedPlayer(const std::string& socialId, int levels) {
    standin::Identity identity;
    identity.socialId = socialId;
    std::optional<int64_t> player = backend.players().FindOrCreate(identity);
    // A failed ASSERT returns from this function only, and the calling test runs on.
    ASSERT_TRUE(player);
    Json scores = Json::object();
    // With levels = 2 this stores 1000 points for level "1" and 2000 for level "2", three stars
    // each. Zero levels store an empty object.
    for (int level = 1; level <= levels; ++level)
        scores[std::to_string(level)] = {{"pointsCollected", 1000 * level}, {"starsCollected", 3}};
    backend.players().Set(*player, "Levels", scores.dump());
    backend.players().Set(*player, "LastSaveTime", "2026-12-01T10:00:00.0000000Z");
}

}  // namespace socialtest
