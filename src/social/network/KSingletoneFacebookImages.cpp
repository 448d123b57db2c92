// The pictures of social users: placeholder avatars and the download of a user's picture.
#include <string>

#include "engine/Random.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "social/network/KAFacebook.h"
#include "social/network/KFBUser.h"
#include "social/network/KSingletoneFacebook.h"

engine::SpritePtr KAFacebook::GetRandomAvatarImage() {
    const KQuests* quests = KQuests::Instance();
    if (!quests || quests->avatarImages.empty()) return nullptr;
    const auto count = static_cast<int32_t>(quests->avatarImages.size());
    return quests->avatarImages[static_cast<size_t>(engine::Random::Global().Next(count))];
}

// Until pictures can be downloaded, a user keeps an avatar and stays not loaded, so a later
// call tries again.
engine::Routine KSingletoneFacebook::GetUserImage(KFBUser* fbuser) {
    KFBUser& user = fbuser ? *fbuser : KPlayer::myFBUser;
    user.profilePictureSprite = KAFacebook::GetRandomAvatarImage();
    user.isImageLoaded = false;
    co_return;
}

void KSingletoneFacebook::StartLoading1FriendImage(KFBUser* fbuser) {
    if (!fbuser || fbuser->isImageLoaded) return;
    StartCoroutine(GetUserImage(fbuser));
}

engine::Routine KSingletoneFacebook::StartLoadingInvitableFriendImages(std::vector<KFBUser>* friends) {
    if (!friends) co_return;
    for (size_t i = 0; i < friends->size(); ++i) {
        if ((*friends)[i].isImageLoaded) continue;
        co_await GetUserImage(&(*friends)[i]);
    }
}
