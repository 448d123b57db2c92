#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/network/KFBUser.h"

// A friend row in a scrolled list that asks for the friend's picture only once it comes into
// view, then polls for it once a second.
class KFriendBox : public engine::Component {
public:
    static constexpr const char* kTemplate = "FriendBox";
    // The row counts as in view while the list's and the row's heights add up to this or less.
    static constexpr float kVisibleRange = 220;
    static void RegisterTemplate();

    float timer = 0;
    bool isImgForThisBoxLoaded = false;
    // A copy; the picture is read from the player state's record of the same id.
    KFBUser friend_;
    engine::Handle<engine::Text> friendName;
    engine::Handle<engine::Image> image;
    bool isVisible = false;
    bool alreadyBeenHere = false;
    bool alreadyBeenHereEver = false;
    engine::Handle<engine::RectTransform> parentRectTransform;

    KFBUser& Record();
    void Start() override;
    void Update() override;

private:
    void CheckPicture();
};
