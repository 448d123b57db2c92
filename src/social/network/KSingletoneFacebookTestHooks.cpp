// Test hooks of the social-network front for testers: a fixed account and fixed friends, and the
// backend's social calls made with them. They do nothing unless the debug switch is on, and
// reach only the configured backend.
#include "social/network/KSingletoneFacebook.h"

#include <array>
#include <string>
#include <vector>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "player/Player.h"
#include "shell/KDebug.h"
#include "social/network/KFBUser.h"

namespace {

// The whole test circle. StartTestFb enters all twelve as app users, and the ids it puts in the
// invitable, lives and asks lists come from the same set.
const std::array<const char*, 12> kTestFriends{"123", "456", "789", "147", "258", "369",
                                               "321", "654", "987", "963", "852", "741"};

// The id doubles as the name, so a name seen in a list tells the tester which id stands behind it.
KFBUser TestFriend(const std::string& id) {
    KFBUser user(id);
    user.fbName = id;
    return user;
}

// A profile as the network answers "/me", with invitable friends.
constexpr const char* kTestProfile = R"({
  "id": "10000000000000017",
  "first_name": "Tester",
  "email": "tester@example.invalid",
  "picture": {"data": {"url": ""}},
  "invitable_friends": {
    "data": [
      {"id": "741", "first_name": "741", "picture": {"data": {"url": ""}}},
      {"id": "852", "first_name": "852", "picture": {"data": {"url": ""}}},
      {"id": "963", "first_name": "963", "picture": {"data": {"url": ""}}}
    ],
    "paging": {"cursors": {"before": "", "after": ""}}
  }
})";

}  // namespace

std::string KSingletoneFacebook::GetListInString(const std::vector<std::string>& ids) {
    return KAFacebook::GetListInString(ids);
}

// Replaces the friend state instead of adding to it: two lists are emptied before filling and the
// two short ones are assigned, so a second run gives the same result as the first.
void KSingletoneFacebook::StartTestFb() {
    if (!KDebug::isKumbaDebugActive) return;
    KPlayer::SetPlayerFBID(kTestAccount);
    KPlayer::listFBFriendsUsingApp.clear();
    for (const char* id : kTestFriends) KPlayer::listFBFriendsUsingApp[id] = TestFriend(id);
    KPlayer::listInvitableFBUFriends.clear();
    // These six are also among the app users above, so each stands in both lists. push_back does
    // not look for duplicates; without the clear, a second run would leave twelve entries.
    for (const char* id : {"123", "456", "789", "741", "852", "963"})
        KPlayer::listInvitableFBUFriends.push_back(TestFriend(id));
    KPlayer::listFBLivesFromFriends = {"123", "456"};
    KAFacebook::invitableFriendsLoaded = true;
    KPlayer::listFBAsksFromFriends = {"123"};
    KAFacebook::kumbaFriendsLoaded = true;
}

// Plays the other side: the id becomes 456 before the list of five senders, the test account
// first, goes to the backend. The id stays 456 afterwards; TestGetLives and TestGetFBData set it
// back to kTestAccount before their own calls.
void KSingletoneFacebook::TestSendLives() {
    if (!KDebug::isKumbaDebugActive) return;
    KPlayer::SetPlayerFBID("456");
    const std::vector<std::string> senders{kTestAccount, "123", "789", "147", "258"};
    if (KDBWebService* backend = KDBWebService::Instance())
        backend->KSaveFBPlayerData({{"LivesFromFriends", GetListInString(senders)}});
    // Runs with or without a backend.
    KSaveLoad::SaveData("FBSendLivesToFriend", std::nullopt);
}

void KSingletoneFacebook::TestGetLives() {
    if (!KDebug::isKumbaDebugActive) return;
    KPlayer::SetPlayerFBID(kTestAccount);
    if (KDBWebService* backend = KDBWebService::Instance()) backend->KGetFBPlayerData();
}

// The id is switched before the backend is looked up, so it is the test account's even when the
// routine ends early.
engine::Routine KSingletoneFacebook::TestGetFBData() {
    if (!KDebug::isKumbaDebugActive) co_return;
    KPlayer::SetPlayerFBID(kTestAccount);
    KDBWebService* backend = KDBWebService::Instance();
    if (!backend) co_return;
    // Captures nothing, so it holds no reference into this routine or object when the answer
    // comes.
    std::function<void(const Player&, bool)> install = [](const Player& player, bool answered) {
        // Without an answer the argument is not the account's player, so the current player is
        // left in place.
        if (!answered) {
            KDebug::LogWarning("The test account's player did not arrive; nothing installed");
            return;
        }
        Player::SetKPlayerClass(player, player, false);
    };
    co_await backend->CreateUserWithFbIdAnswered(kTestAccount, std::move(install));
}

void KSingletoneFacebook::TestLoadFacebookInvitableFriends() {
    if (!KDebug::isKumbaDebugActive) return;
    const engine::Json profile = engine::Json::parse(kTestProfile);
    if (KAFacebook::facebookData.count("invitable_friends")) {
        std::vector<engine::Json> friends;
        for (const auto& entry : profile["invitable_friends"]["data"]) friends.push_back(entry);
        LoadFacebookInvitableFriendsData(std::move(friends));
    }
    // Set whether or not the block above handed any friends over.
    KAFacebook::invitableFriendsLoaded = true;
}
