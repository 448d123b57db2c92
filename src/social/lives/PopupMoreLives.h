#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupBase.h"

// The popup of a player short of lives: the lives and the time to the next one, the lives that
// friends and tribe mates sent (at most five at a time), a full refill for gold, one life for an
// advertisement and the way into the shop. Its one parameter is the level to offer afterwards.
class PopupMoreLives : public PopupBase {
public:
    static constexpr const char* kTemplate = "PopupMoreLives";
    static constexpr int32_t kRefillPrice = 12;
    static constexpr double kSecondsPerLife = 1800;
    static constexpr size_t kMostDonors = 5;
    static constexpr float kRowDestroySeconds = 0.25f;
    static constexpr float kLivesRefreshSeconds = 0.1f;
    static void RegisterTemplate();

    engine::Handle<engine::Text> lives;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::Text> livesAmount;
    engine::Handle<engine::GameObject> moreLivesRoot;
    engine::Handle<engine::GameObject> acceptLivesRoot;
    engine::Handle<engine::Text> timeLives;
    engine::Handle<engine::GameObject> timerBackground;
    engine::Handle<engine::GameObject> nextLifeText;
    engine::Handle<engine::Button> payButton;
    engine::Handle<engine::Button> watchAdButton;
    engine::Handle<engine::Button> acceptButton;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> buyGoldButton;
    engine::Handle<engine::GameObject> fullLives;
    engine::Handle<engine::Text> gold;
    engine::Handle<engine::GameObject> friendBoxRoot;
    // The donor row's template.
    std::string friendBox = "MoreLivesDonor";

    int32_t _lvlToOpen = 0;
    int32_t _currentLivesNum = 0;
    engine::RoutineHandle _timerRoutine;
    std::vector<std::string> _firstFiveFriendLifeDonors;
    std::vector<std::string> _tribeDonors;

    PopupType popupType() const override { return PopupType::PopupMoreLives; }
    void OnShow(const Parameters& params) override;
    void Hide() override;
    void OnEnable() override;
    void Update() override;

    void PayForRefill();
    void WatchAdForLife();
    void BuyGold();
    void AcceptLives();
    // One pass of the timer: regenerates, repairs a broken stamp and shows the time left.
    void TimeCheck();

private:
    void SetUpPopup();
    void BindButtons();
    // The refill view counting to the next life: ok, or the pay button without a life.
    void ShowCountingView();
    void ShowFriendDonors();
    void ShowTribeDonors();
    std::vector<std::string> FriendCandidates() const;
    void StartTimer();
    void StopTimer();
    void AfterPurchase(bool connected, bool synced);
    void RefreshLivesSoon();
    engine::Routine Timer();
    engine::Routine LivesRefresh();
    engine::Routine FriendsAnimation();
    engine::Routine HideUnseen();

    bool timerStopped_ = false;
};
