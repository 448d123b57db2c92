#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "social/network/KFBUser.h"

// One friend row of the friends popup: name, picture and the toggle that picks the friend.
class KFBFriend : public engine::Component {
public:
    static constexpr const char* kTemplate = "FBFriendRow";
    static void RegisterTemplate();

    float timer = 0;
    // A copy; the picture is read from the player state's record of the same id, which the
    // download fills.
    KFBUser friend_;
    engine::Handle<engine::Text> friendName;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Toggle> toggleCheck;
    bool imageLoaded = false;

    void SetFriend(const KFBUser& user);
    // The record in the player state, else the copy.
    KFBUser& Record();

    void Start() override;
    void Update() override;
    void FriendBoxClicked();

private:
    void CheckPicture();
    std::string startedFor_;
};
