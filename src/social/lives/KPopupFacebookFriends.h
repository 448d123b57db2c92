#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/popups/KPopup.h"
#include "social/network/KFBUser.h"

// The popup in which the player picks friends who play (at most 50) to send a life, ask for one,
// or answer their asks with one.
class KPopupFacebookFriends : public KPopup {
public:
    static constexpr const char* kTemplate = "PopupFacebookFriends";
    static constexpr const char* kCloseState = "SendLivesPopup_out";
    static constexpr int32_t kMaxFriends = 50;
    // Rows prepared in the template; friends beyond them are not shown.
    static constexpr int32_t kRows = 50;
    static constexpr float kFriendsPollSeconds = 0.3f;
    static void RegisterTemplate();

    // Asks for lives have arrived from friends.
    static inline bool ShouldShowAnswerRequests = false;
    // The popup's purpose, its first parameter.
    enum class State : int32_t { SendLivesToLiorasFriends = 0, AskForLives = 2, AnswerAsks = 3 };
    using PopupFBFriendsState = State;

    // The friends who play, in the map's order, that the state offers.
    static std::vector<KFBUser> Candidates(State state);
    // The candidates, or `maxFriends` of them drawn at random when there are more.
    static std::vector<KFBUser> GetRndFriends(State state, int32_t maxFriends);
    static std::vector<KFBUser> GetRndFriends(State state, int32_t maxFriends, engine::Random& random);
    static int32_t HowManyFBFriends(State state);
    static bool AreThereFBFriends(State state);

    engine::Handle<engine::GameObject> noFriends;
    engine::Handle<engine::GameObject> allFriensRootList;
    engine::Handle<engine::Text> title;
    engine::Handle<engine::Text> buttonText;
    engine::Handle<engine::Button> SendBtn;
    engine::Handle<engine::Toggle> SelectAllBtn;
    engine::Handle<engine::Animator> animator;
    // Cleared while the popup itself switches SelectAllBtn, so that the switch stays off the rows.
    bool clicked = true;
    std::vector<KFBUser> initialfriendsList;
    State state = State::SendLivesToLiorasFriends;

    int32_t CheckedFriends() const { return checkedFriends; }
    void CheckedFriends(int32_t value);

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnEndAnimation() override {}
    void AfterHidden() override {}

    // A row's toggle changed.
    void ToggleStateChange(engine::Toggle& toggle);
    void SelectAllChanged(bool value);
    void Send();
    void PlayClose();

private:
    engine::Routine FillList();
    void FillRows();
    std::vector<engine::GameObject*> Rows() const;
    int32_t checkedFriends = 0;
};
