/*
 * Builds and drives one donor row: a framed picture, a name and a heart. A row is filled either
 * from a friend's record through FriendStart or from a tribe member id through Init, and friend_
 * tells the two apart afterwards. For a friend, Update keeps asking once in a while whether the
 * picture has arrived and then puts it in; for a tribe mate the ProfileImageGetter is given the
 * picture's id instead.
 */
#include "social/lives/MoreLivesDonor.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "player/KPlayer.h"
#include "shell/popups/PopupText.h"
#include "social/network/KSingletoneFacebook.h"
#include "social/network/PlaceholderAvatars.h"
#include "social/tribes/Tribes.h"

namespace {

constexpr float kRowWidth = 400;
constexpr float kRowHeight = 66;

}  // namespace

void MoreLivesDonor::RegisterTemplate() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({kRowWidth, kRowHeight});
        auto* donor = root.AddComponent<MoreLivesDonor>();
        // The animator's curves move "Row", so the layout group keeps the row's own place.
        engine::GameObject* row = engine::DefaultControls::CreateImage(&root, "Row", {kRowWidth, kRowHeight - 6},
                                                                       engine::Color::FromRGBA8(70, 78, 112));
        engine::GameObject* frame =
            engine::DefaultControls::CreateImage(row, "Frame", {52, 52}, engine::Color::FromRGBA8(210, 198, 180));
        // The frame's centre lies 40 in from the row's left edge, and the heart's below lies 40 in
        // from the right, so both ends keep the same margin.
        engine::PlaceWithPivot(frame, {0, 0.5f}, {0.5f, 0.5f}, {52, 52}, {40, 0});
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        engine::GameObject* picture = engine::DefaultControls::CreateImage(frame, "Picture", {46, 46}, engine::Color::White());
        picture->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        auto* getter = picture->AddComponent<ProfileImageGetter>();
        // FriendStart, Init and CheckPicture reach the picture through this handle, so without it
        // the row would keep a blank disc.
        getter->_profileImage = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        donor->profilePic = getter->handle<ProfileImageGetter>();
        engine::GameObject* name = engine::DefaultControls::CreateText(row, "Name", "", 24);
        engine::PlaceAt(name, {0, 0.5f}, {240, 40}, {86, 0});
        auto* label = name->GetComponent<engine::Text>();
        label->SetAlignment(engine::TextAnchor::MiddleLeft);
        // Names come from other players: shown as written.
        label->SetSupportRichText(false);
        label->SetRaycastTarget(false);
        donor->memberName = label->handle<engine::Text>();
        engine::GameObject* heart = engine::DefaultControls::CreateImage(row, "Heart", {40, 40}, engine::Color::White());
        engine::PlaceWithPivot(heart, {1, 0.5f}, {0.5f, 0.5f}, {40, 40}, {-40, 0});
        heart->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Load("Resources/Sprites/RewardIcons/life"));
        donor->animator = PopupText::DefaultAnimator(root, "MoreLivesDonor");
    });
}

// Looks the friend up afresh at each call, so a picture loaded into the map's record after
// FriendStart is seen here, which the row's own copy would miss. Null for a tribe row, so callers
// other than FriendStart must check.
KFBUser* MoreLivesDonor::Record() {
    if (!friend_) return nullptr;
    auto found = KPlayer::listFBFriendsUsingApp.find(friend_->fbID);
    return found != KPlayer::listFBFriendsUsingApp.end() ? &found->second : &*friend_;
}

void MoreLivesDonor::FriendStart(const KFBUser& user) {
    friend_ = user;
    imageLoaded = false;
    if (engine::Text* name = memberName.get()) name->SetText(user.fbName);
    // Cannot be null here, because friend_ was set just above. A null sprite then clears whatever
    // picture the row showed before.
    KFBUser* record = Record();
    if (ProfileImageGetter* getter = profilePic.get())
        if (engine::Image* image = getter->ProfileImage())
            image->SetSprite(record->isImageLoaded ? record->profilePictureSprite : nullptr);
    timer = 0;
    if (!record->isImageLoaded) KSingletoneFacebook::Instance().StartLoading1FriendImage(record);
}

void MoreLivesDonor::Init(const std::string& playerId) {
    friend_.reset();
    // A face of its own until the member's picture arrives (or when there is none).
    if (ProfileImageGetter* getter = profilePic.get()) {
        // The id's hash picks the face, so one id keeps one face while the program runs: a hash of
        // 17 with 5 faces gives index 2. An empty list is checked first, since the remainder by
        // zero is undefined.
        const auto& faces = PlaceholderAvatars::All();
        if (engine::Image* image = getter->ProfileImage(); image && !faces.empty())
            image->SetSprite(faces[std::hash<std::string>{}(playerId) % faces.size()]);
    }
    const auto& members = Tribes::Instance().TeamMembers;
    auto member = members.find(playerId);
    if (member == members.end()) {
        if (engine::Text* name = memberName.get()) name->SetText("Player");
        return;
    }
    if (ProfileImageGetter* getter = profilePic.get()) getter->Init(member->second.facebookId.value_or(""));
    if (engine::Text* name = memberName.get()) name->SetText(member->second.name.value_or(""));
}

void MoreLivesDonor::Update() {
    // Counts up to just over kPictureCheckSeconds between checks. imageLoaded ends the polling for
    // a friend; a tribe row has no record, so its checks change nothing.
    if (imageLoaded) return;
    if (timer > kPictureCheckSeconds) {
        CheckPicture();
        timer = 0;
    }
    timer += engine::Time::deltaTime();
}

void MoreLivesDonor::CheckPicture() {
    KFBUser* record = Record();
    if (!record || !record->isImageLoaded) return;
    imageLoaded = true;
    if (ProfileImageGetter* getter = profilePic.get())
        if (engine::Image* image = getter->ProfileImage()) image->SetSprite(record->profilePictureSprite);
}
