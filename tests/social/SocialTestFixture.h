#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "platform/SocialNetwork.h"
#include "player/KPlayer.h"
#include "social/network/KAFacebook.h"
#include "social/network/KSingletoneFacebook.h"
#include "support/PopupFixture.h"

namespace socialtest {

// The real popups, the social network's fake SDK and the backend stand-in on 127.0.0.1.
class SocialTest : public testsupport::PopupTest {
protected:
    SocialTest();
    ~SocialTest() override;

    KAFacebook& wrapper() { return *KSingletoneFacebook::Instance().facebook; }
    // The names of the SDK calls so far, graph calls as "Graph <path>" ("DELETE <path>").
    std::vector<std::string> Trace() const;
    std::string TopPopup() const { return manager->OpenedPopupName(); }
    int PopupCount() const { return manager->popupStack.Count(); }
    // A profile answer as the network gives it.
    static std::map<std::string, engine::Json> Profile(const std::string& id, const std::string& name,
                                                       const std::vector<std::string>& friends = {});
    static engine::Json FriendMap(const std::string& id);
    // Runs frames until the stand-in has seen `count` requests in all (and the answers arrived).
    bool AwaitRequests(size_t count);
    std::vector<std::string> EndpointsSeen() const;
    // The endpoints seen without the player's unique id, which services ask for on their own
    // whenever they start (the attribution on the first frame): its place among the rest is
    // up to the worker threads.
    std::vector<std::string> LoadCalls() const;
    // A player of the stand-in with this social id and this many passed levels.
    void SeedPlayer(const std::string& socialId, int levels);

    platform::FakeSocialNetwork* sdk = nullptr;
    // The descriptions of the record's saves, in order.
    std::vector<std::string> saves;
    standin::StandIn backend;

private:
    std::string savedUrl_;
    uint64_t saveListener_ = 0;
};

}  // namespace socialtest
