// The pictures of social users: placeholder avatars and the download of a user's picture.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/EncodedPicture.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "social/network/KAFacebook.h"
#include "social/network/KFBUser.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/ProfileImageGetter.h"

namespace {

// Where a record lives. The lists can be replaced while a download runs (a new sign-in builds
// new ones), so the record is found again by its id afterwards instead of through its address.
enum class Holder { Me, FriendsUsingApp, Invitable, Fake, None };

Holder HolderOf(const KFBUser* user) {
    if (!user || user == &KPlayer::myFBUser) return Holder::Me;
    for (const auto& [id, record] : KPlayer::listFBFriendsUsingApp)
        if (&record == user) return Holder::FriendsUsingApp;
    for (const KFBUser& record : KPlayer::listInvitableFBUFriends)
        if (&record == user) return Holder::Invitable;
    for (const KFBUser& record : KPlayer::fakeFriends)
        if (&record == user) return Holder::Fake;
    return Holder::None;
}

KFBUser* Find(Holder holder, const std::string& id) {
    auto inList = [&id](std::vector<KFBUser>& list) -> KFBUser* {
        for (KFBUser& record : list)
            if (record.fbID == id) return &record;
        return nullptr;
    };
    switch (holder) {
        case Holder::Me: return KPlayer::myFBUser.fbID == id ? &KPlayer::myFBUser : nullptr;
        case Holder::FriendsUsingApp: {
            auto it = KPlayer::listFBFriendsUsingApp.find(id);
            return it == KPlayer::listFBFriendsUsingApp.end() ? nullptr : &it->second;
        }
        case Holder::Invitable: return inList(KPlayer::listInvitableFBUFriends);
        case Holder::Fake: return inList(KPlayer::fakeFriends);
        case Holder::None: break;
    }
    return nullptr;
}

// Records whose download runs, so that rows asking at once fetch a picture once.
std::set<std::pair<Holder, std::string>>& Loading() {
    static std::set<std::pair<Holder, std::string>> loading;
    return loading;
}

bool IsAvatar(const engine::SpritePtr& sprite) {
    const KQuests* quests = KQuests::Instance();
    return sprite && quests &&
           std::find(quests->avatarImages.begin(), quests->avatarImages.end(), sprite) != quests->avatarImages.end();
}

}  // namespace

engine::SpritePtr KAFacebook::GetRandomAvatarImage() {
    const KQuests* quests = KQuests::Instance();
    if (!quests || quests->avatarImages.empty()) return nullptr;
    const auto count = static_cast<int32_t>(quests->avatarImages.size());
    return quests->avatarImages[static_cast<size_t>(engine::Random::Global().Next(count))];
}

engine::Routine KSingletoneFacebook::GetUserImage(KFBUser* fbuser) {
    const Holder holder = HolderOf(fbuser);
    if (holder == Holder::None) {
        engine::Log::Warning("GetUserImage: the user is not one the player state holds; no picture is fetched");
        co_return;
    }
    const KFBUser& user = fbuser ? *fbuser : KPlayer::myFBUser;
    const std::string id = user.fbID;
    // Left in the destructor, so that a routine stopped halfway does not block later loads.
    struct Mark {
        std::pair<Holder, std::string> key;
        explicit Mark(std::pair<Holder, std::string> k) : key(std::move(k)) { Loading().insert(key); }
        ~Mark() { Loading().erase(key); }
    };
    std::optional<Mark> mark(std::in_place, std::make_pair(holder, id));
    auto download = engine::EncodedPicture::Download(user.imageUrl);
    std::shared_ptr<engine::Texture2D> texture = co_await download;
    mark.reset();
    KFBUser* target = Find(holder, id);
    if (!target) co_return;
    if (texture) {
        target->profilePictureSprite = ProfileImageGetter::WholePicture(texture);
        target->isImageLoaded = true;
    } else {
        // A friend keeps the placeholder face already shown rather than a new one on every retry.
        if (!IsAvatar(target->profilePictureSprite)) target->profilePictureSprite = KAFacebook::GetRandomAvatarImage();
        target->isImageLoaded = false;
    }
}

void KSingletoneFacebook::StartLoading1FriendImage(KFBUser* fbuser) {
    if (!fbuser || fbuser->isImageLoaded) return;
    if (Loading().count({HolderOf(fbuser), fbuser->fbID})) return;
    StartCoroutine(GetUserImage(fbuser));
}

engine::Routine KSingletoneFacebook::StartLoadingInvitableFriendImages(std::vector<KFBUser>* friends) {
    if (!friends) co_return;
    // By index, as the list may change while a download runs.
    for (size_t i = 0; i < friends->size(); ++i) {
        if ((*friends)[i].isImageLoaded) continue;
        auto one = GetUserImage(&(*friends)[i]);
        co_await std::move(one);
    }
}
