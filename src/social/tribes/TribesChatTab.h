#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "shell/ui/UITab.h"
#include "shell/ui/UITabGroup.h"
#include "social/tribes/Team.h"
#include "social/tribes/TribeChatRoom.h"

// The chat's inner tabs: the tribe room, and the global room in which nothing can be sent.
class ChatTabTribe : public UITab {
public:
    void Refresh() override {}
};
class ChatTabGlobal : public UITab {};

// The tribes window's chat tab: the tribe room's messages newest at the bottom, older ones loaded
// when the player scrolls to the top, the request for lives once per cooldown, and the helps the
// player sends, shown as life segments until a cycle is rewarded. It owns its hub for its life.
class TribesChatTab : public UITab, public Features::Tribe::Scripts::TribeChatRoom {
public:
    static constexpr const char* SwitcherTemplate = "Tribes/ChatTabSwitcher";
    static constexpr const char* LifeSegmentTemplate = "Tribes/ChatLifeSegment";
    static constexpr const char* NoTribePanelTemplate = "Tribes/ChatNoTribePanel";
    static constexpr int32_t kLifeSegments = 15;
    // Received messages shown at once from those kept, before the server is asked for more.
    static constexpr int32_t kPageFromKept = 10;
    static constexpr float kTopPosition = 0.98f;

    static void RegisterTemplates();
    // Lays the tab out in its panel.
    static void Build(TribesChatTab& tab);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void Refresh() override;

    void SwitchTab(UITabSwitcher* switcher);
    void SetChatTab(bool isGlobal);
    void AskForHelp();
    void ChatTick() override;
    void ShowHelpProgress() override;
    void ChatNotAvailable() override;
    void OnChatConnected() override;
    void OnTribeJoined(const std::optional<Team>& team);
    // The top was reached: more kept messages, or the server's older ones.
    void CheckForUpdate();

    std::vector<UITabGroup> tabGroups;
    std::vector<engine::Handle<engine::GameObject>> lifeSegments;
    engine::Handle<engine::GameObject> noTribePanel;
    std::optional<size_t> currentTab;
    bool isChatTickActive = false;
    bool shouldAddNewMessages = false;
    bool lostFocus = false;

protected:
    std::function<TribeChatRoom*()> Self() override;
    engine::RoutineHandle Run(engine::Routine routine) override { return StartCoroutine(std::move(routine)); }
    int32_t HelpCycle() const override;

private:
    void InitChatHub();
    void SyncMessages();
    bool IsPanelShown() const;
    bool IsGlobalSelected() const;
    engine::Routine TickEveryMinute();
    engine::Routine Reconnect();

    uint64_t joinedToken_ = 0;
    bool setUp_ = false;
};
