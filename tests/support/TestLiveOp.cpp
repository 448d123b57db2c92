/*
 * Turns the HUD messages on the notifier bus into an icon, sidebar elements and a banner, all made
 * through one MapUIService. The service exists only once a configuration does, and the handlers do
 * nothing without it or while the live op is inactive. Clicks on any of these elements add to one
 * shared counter.
 */
#include "support/TestLiveOp.h"

#include <typeindex>

#include "foundation/Notifier.h"
#include "foundation/TimeConverter.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/MainScreenBannerRootReadyMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"

namespace testsupport {

std::string TestLiveOpConfig::Json(engine::DateTime start, engine::DateTime end, int32_t minLevel) {
    TestLiveOpConfig config;
    config.Start = start;
    config.End = end;
    config.MinLevel = minLevel;
    config.Version = kAlwaysReplaceVersion;
    return engine::JsonRecord::Dump(config.ToJson());
}

TestLiveOp::TestLiveOp(KSkinEvent skinEvent) : skinEvent_(skinEvent) {
    auto& bus = CustomEventSystem::Notifier::Instance();
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::MainScreenBannerRootReadyMessage>(
        [this](const CustomEventSystem::MainScreenBannerRootReadyMessage& m) { OnBannerRootReady(m); }));
    // Makes the service at once if a configuration is already there; otherwise it waits for
    // LoadNewConfig.
    CreateServices();
}

TestLiveOp::~TestLiveOp() {
    Dispose();
}

// Can run twice, as when a test calls it before the destructor does: clearing an empty list and
// resetting an empty pointer change nothing. The subscriptions go first because their handlers
// capture this object and use the service.
void TestLiveOp::Dispose() {
    subscriptions_.clear();
    mapUIService_.reset();
}

void TestLiveOp::LoadNewConfig(TestLiveOpConfig config) {
    // The base stores the configuration first, since CreateServices reads it. The service is given
    // the end time and minimum level when constructed, so a new configuration needs a new service.
    LiveOps::LoadNewConfig(std::move(config));
    CreateServices();
}

void TestLiveOp::CreateServices() {
    if (!Config()) return;
    mapUIService_ = std::make_unique<MapUIService>(std::type_index(typeid(TestLiveOp)), Config()->End,
                                                   skinEvent_, Config()->MinLevel);
}

void TestLiveOp::End() {
    if (!Config()) return;
    LiveOps::End();
    Config()->EndLiveOps();
    // Sent last, so listeners hear of the end after the configuration has been ended. The type
    // index is the one given to the MapUIService, which lets a listener tell whose content is
    // over. Without a configuration nothing is sent.
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(TestLiveOp))));
}

void TestLiveOp::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    if (!IsActive() || !mapUIService_) return;
    if (auto* icon = mapUIService_->CreateMapButton(
            message.Root, message.Icon, [this] { ++clicks; }, kIconKey))
        eventIcon = icon->handle();
}

void TestLiveOp::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!IsActive() || !mapUIService_) return;
    mapUIService_->CreateQuestElements(message.ElementTemplate, message.ElementRoot, message.IconTemplate,
                                       message.IconRoot, message.Toggle, [this] { ++clicks; });
}

void TestLiveOp::OnBannerRootReady(const CustomEventSystem::MainScreenBannerRootReadyMessage& message) {
    if (!IsActive() || !mapUIService_) return;
    MapUIService& service = *mapUIService_;
    const auto& skin = service.SkinData();
    // Without skin data the banner is still requested, with an empty title and no picture.
    const std::string title = skin ? skin->GetText("title") : std::string();
    const engine::SpritePtr picture = skin ? skin->GetImage(kBannerKey) : nullptr;
    const engine::DateTime end = Config()->End;
    auto* made = service.CreateMainScreenBanner<EventBanner>(
        message.Root, [&](EventBanner& b) { b.Initialize(title, picture, end, [this] { ++clicks; }); },
        kBannerKey);
    if (made) banner = made->handle<EventBanner>();
}

}  // namespace testsupport
