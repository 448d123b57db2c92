#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "foundation/Subscription.h"
#include "liveops/LiveOps.h"
#include "liveops/LiveOpsConfig.h"
#include "liveops/MapUIService.h"
#include "liveops/ui/EventBanner.h"

namespace CustomEventSystem {
struct SceneMapHUDEventIconMessage;
struct QuestSidebarLoadedMessage;
struct MainScreenBannerRootReadyMessage;
}  // namespace CustomEventSystem

namespace testsupport {

class TestLiveOpConfig : public LiveOpsConfig {
public:
    static constexpr const char* kLiveOpsKey = "TestLiveOp";

    std::string LiveOpsKey() const override { return kLiveOpsKey; }
    engine::Json ToJson() const override { return engine::JsonRecord::ToJson(*this); }

    template <class F>
    void JsonFields(F& f) {
        BaseFields(f);
    }

    // A configuration text of the window, always taken.
    static std::string Json(engine::DateTime start, engine::DateTime end, int32_t minLevel = 0);
};

// A live op that only shows itself: while active, the home screen's event-bar icon and banner and
// the map's sidebar row and icon, made through its MapUIService from the skin of `skinEvent`.
// Not shipped: the map-presence tests run it on the real HUDs.
class TestLiveOp : public LiveOps<TestLiveOpConfig> {
public:
    static constexpr const char* kIconKey = "map_icon";
    static constexpr const char* kBannerKey = "banner";

    explicit TestLiveOp(KSkinEvent skinEvent = KSkinEvent::DEFAULT);
    ~TestLiveOp() override;

    void LoadNewConfig(TestLiveOpConfig config) override;
    void End() override;
    void Dispose() override;

    MapUIService* mapUIService() const { return mapUIService_.get(); }
    engine::Handle<engine::GameObject> eventIcon;
    engine::Handle<EventBanner> banner;
    int clicks = 0;

private:
    void CreateServices();
    void OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message);
    void OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message);
    void OnBannerRootReady(const CustomEventSystem::MainScreenBannerRootReadyMessage& message);

    KSkinEvent skinEvent_;
    std::unique_ptr<MapUIService> mapUIService_;
    std::vector<CustomEventSystem::Subscription> subscriptions_;
};

}  // namespace testsupport
