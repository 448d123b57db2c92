#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "social/network/ProfileImageGetter.h"
#include "social/tribes/Member.h"

// One member of the player's tribe: captain mark, picture, name, level, lives sent, and on a tap
// the member's join date and last activity; a captain may kick the others.
class TribesMyTribeMember : public engine::Component {
public:
    static constexpr const char* TemplateName = "Tribes/TribesMyTribeMember";
    // Raised last-activity dates start here: older records carry 0.
    static constexpr int64_t kEarliestActivity = 637'765'920'000'000'000;  // 2022-01-01 00:00
    static void RegisterTemplate();

    void Init(Member& member);
    // Raises the record's last activity to 2022-01-01 when it is earlier, then shows it.
    void SetLastActiveDay(Member& member);
    void ShowMemberDetail();

    engine::Handle<engine::Text> nameText, levelText, livesText, membersinceText, lastActive;
    engine::Handle<ProfileImageGetter> iconImage;
    engine::Handle<engine::GameObject> isLeader, btnKickParent;
    engine::Handle<engine::Button> btnKick, showInfo;
    engine::Handle<engine::Animator> animator;
    bool activated = false;
    Member member;
};
