#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "social/network/KFBUser.h"
#include "social/network/ProfileImageGetter.h"

// One donor row of the lives popup: a friend who sent a life, or a tribe mate.
class MoreLivesDonor : public engine::Component {
public:
    static constexpr const char* kTemplate = "MoreLivesDonor";
    static constexpr const char* kDestroyState = "FriendBox_destroy";
    static constexpr float kPictureCheckSeconds = 1.0f;
    static void RegisterTemplate();

    engine::Handle<engine::Text> memberName;
    engine::Handle<ProfileImageGetter> profilePic;
    engine::Handle<engine::Animator> animator;
    bool imageLoaded = false;
    float timer = 0;
    // None for a tribe donor.
    std::optional<KFBUser> friend_;

    void FriendStart(const KFBUser& user);
    // A tribe mate by member id; "Player" when the tribe's member table does not know the id.
    void Init(const std::string& playerId);
    void Update() override;

private:
    // The friends map's record, whose picture the data load fills in; the copy otherwise.
    KFBUser* Record();
    void CheckPicture();
};
