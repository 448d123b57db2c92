#include "social/SocialTestFixture.h"

#include <chrono>
#include <thread>

#include "Identity.h"
#include "player/KSaveLoad.h"
#include "shell/KDebug.h"

namespace socialtest {

using engine::Json;

SocialTest::SocialTest() : savedUrl_(KDBWebService::webServiceUrl) {
    KDBWebService::SetTransport(nullptr);
    if (backend.Start() > 0)
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
    else
        ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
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
    if (!id.empty()) profile["id"] = id;
    if (!name.empty()) profile["first_name"] = name;
    Json list = Json::array();
    for (const std::string& friendId : friends) list.push_back(FriendMap(friendId));
    profile["friends"] = {{"data", list}};
    return profile;
}

bool SocialTest::AwaitRequests(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend.RequestCount() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The last answers reach the game on the frames after they arrive.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<std::string> SocialTest::EndpointsSeen() const {
    std::vector<std::string> names;
    for (const auto& request : backend.Requests()) names.push_back(request.endpoint);
    return names;
}

void SocialTest::SeedPlayer(const std::string& socialId, int levels) {
    standin::Identity identity;
    identity.socialId = socialId;
    std::optional<int64_t> player = backend.players().FindOrCreate(identity);
    ASSERT_TRUE(player);
    Json scores = Json::object();
    for (int level = 1; level <= levels; ++level)
        scores[std::to_string(level)] = {{"pointsCollected", 1000 * level}, {"starsCollected", 3}};
    backend.players().Set(*player, "Levels", scores.dump());
    backend.players().Set(*player, "LastSaveTime", "2026-12-01T10:00:00.0000000Z");
}

}  // namespace socialtest
