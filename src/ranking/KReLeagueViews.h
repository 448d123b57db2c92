#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shell/popups/PopupBase.h"

// The number of leagues, lowest first (KReLeague).
inline constexpr int32_t kReLeagueCount = 5;

// The plain flag colour of a league, for templates without art.
engine::Color ReLeagueColour(int32_t league);

// The row of league flags in the league overview.
class KLeaguesPopupTemplate : public engine::Component {
public:
    static constexpr const char* TemplateName = "ReLeagueHolderPortrait";

    std::vector<engine::Handle<engine::Animator>> flags;
    engine::Handle<engine::Animator> animator;

    void OnEnable() override;
    void ShowFlag(int32_t i);
    void ShowMyLeague(int32_t i);
    void ShowMyClash();

    static void RegisterTemplate();

private:
    engine::Animator* Flag(int32_t i) const;
};

// The league overview: every league's flag with the player's own marked.
class KPopupReLeague : public PopupBase {
public:
    static constexpr const char* TemplateName = "PopupReLeague";

    engine::Handle<engine::GameObject> portraitGroup;
    engine::Handle<KLeaguesPopupTemplate> leagueHolder;

    PopupType popupType() const override { return PopupType::PopupReLeague; }
    void OnShow(const Parameters& params) override;

    static void RegisterTemplate();
};

// An emblem of the result popup that shows a league.
class IFlag {
public:
    virtual ~IFlag() = default;
    virtual void SetFlag(int32_t league) = 0;
};

// The flag emblem: the league's flag, raised.
class KReDoneFlagTemplate : public engine::Component, public IFlag {
public:
    static constexpr const char* TemplateName = "ReDoneEmblemFlag";

    engine::Handle<engine::Image> flag;
    std::vector<engine::SpritePtr> flagPictures;
    engine::Handle<engine::Animator> animator;
    int32_t shownLeague = -1;

    void SetFlag(int32_t league) override;

    static void RegisterTemplate();
};

// The crown emblem: both rank pictures of the league's skin image.
class KReDoneCrownTemplate : public engine::Component, public IFlag {
public:
    std::array<engine::Handle<engine::Image>, 2> rankImages;
    engine::Handle<engine::Animator> animator;

    void SetFlag(int32_t league) override;
};

// The still flag emblem: the league's flag, nothing more.
class KReDoneFlagNoAnimTemplate : public engine::Component {
public:
    engine::Handle<engine::Image> flag;
    std::vector<engine::SpritePtr> flagPictures;
    int32_t shownLeague = -1;

    void SetFlag(int32_t league);
};
