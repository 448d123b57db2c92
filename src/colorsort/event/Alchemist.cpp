/*
 * Runs the event from messages on the notifier bus: loading the map starts or ends it, and its map
 * icon leads to the event scene. LoadLevel checks the level and the ticket, then hands the puzzle
 * a Config whose callbacks lead back here for sounds, boost offers, a loss or a win. Offers share
 * one dialogue and are paid with gold or an advertisement, and the reward is granted only in the
 * callback of that payment. Player data holds tickets and won levels, while `stats_` holds just
 * the current attempt. Callbacks that need the event go through Guarded, because games and popups
 * can outlive it.
 */
#include "colorsort/event/Alchemist.h"

#include <typeindex>
#include <utility>

#include "analytics/EvFunnel.h"
#include "analytics/EvMiniGameLevelPlayed.h"
#include "analytics/SnowPlowAnalyticsManager.h"
#include "colorsort/ads/MovesAd.h"
#include "colorsort/ads/TicketAd.h"
#include "colorsort/ads/UndoAd.h"
#include "colorsort/ads/VialAd.h"
#include "colorsort/ColorSortGame.h"
#include "colorsort/ColorSortLevel.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "events/legacy/PopupEventIntro.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/InfoPopupUtil.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "foundation/Notifier.h"
#include "foundation/messages/AlchemistSceneLoaded.h"
#include "foundation/messages/ContentEndMessage.h"
#include "foundation/messages/DeepLinkShowAlchemistMessage.h"
#include "foundation/messages/QuestSidebarLoadedMessage.h"
#include "foundation/messages/SceneMapHUDEventIconMessage.h"
#include "foundation/messages/SceneMapLoadedMessage.h"
#include "player/KPlayer.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PopupDefaultDialogue.h"
#include "shell/startup/KSceneLoading.h"
#include "shop/AdsManager.h"
#include "shop/ContextualType.h"
#include "shop/ShopManager.h"

namespace ColorSort {

namespace {

using PopupType = KSingletonePopupController::PopupType;

// May be null, so callers test the result before they use it.
KSingletonePopupController* Popups() {
    return KSingletonePopupController::Instance();
}

engine::SpritePtr SkinImage(const char* key) {
    auto skin = KPlayer::GetSkin(KSkinEvent::Alchemist);
    return skin ? skin->GetImage(key) : nullptr;
}

void ShowDialogue(Popups::PopupDefaultDialogueParams params) {
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupDefaultDialogue, {std::move(params)}, true);
}

void CloseDialogue() {
    if (auto* popups = Popups()) popups->ClosePopupByType(PopupType::PopupDefaultDialogue);
}

void PlaySound(const char* clip) {
    if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound(clip, 1, 1);
}

constexpr const char* kTicketAd = TicketAd::Name;
constexpr const char* kVialAd = VialAd::Name;
constexpr const char* kUndoAd = UndoAd::Name;
constexpr const char* kMovesAd = MovesAd::Name;

bool AdReady(const char* type) {
    const auto* ads = AdsManager::Instance();
    return ads && ads->IsAdReady(type, true);
}

void PlayAd(const char* type, const char* placement, std::function<void()> afterWatch) {
    // Without an ads manager `afterWatch` is dropped, so no reward is granted.
    if (auto* ads = AdsManager::Instance()) ads->PlayAd(type, std::move(afterWatch), true, placement);
}

void LogPipeline(auto record) {
    if (auto* pipeline = FHAnalytics::SnowPlowAnalyticsManager::Instance()) pipeline->LogEvent(std::move(record));
}

// The game scene stays on screen while the win sinks in.
engine::Routine ReturnToEventScene(float delay) {
    // The coroutine holds only its own copy of `delay`, so the return to the event scene does not
    // depend on the event object still being there.
    co_await engine::WaitForSeconds(delay);
    KSceneLoading::LoadScene(Alchemist::kSceneName);
}

}  // namespace

Alchemist::Alchemist() : LiveOps(AlchemistConfig::kLiveOpsKey) {
    // The handlers capture `this` directly, so their subscriptions must not outlive the object;
    // they are kept in a member that Dispose clears.
    auto& bus = CustomEventSystem::Notifier::Instance();
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapLoadedMessage>(
        [this](const CustomEventSystem::SceneMapLoadedMessage& m) { OnSceneMapLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::SceneMapHUDEventIconMessage>(
        [this](const CustomEventSystem::SceneMapHUDEventIconMessage& m) { OnSceneMapEventIcon(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::QuestSidebarLoadedMessage>(
        [this](const CustomEventSystem::QuestSidebarLoadedMessage& m) { OnQuestSidebarLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::AlchemistSceneLoaded>(
        [this](const CustomEventSystem::AlchemistSceneLoaded& m) { OnAlchemistSceneLoaded(m); }));
    subscriptions_.push_back(bus.Subscribe<CustomEventSystem::DeepLinkShowAlchemistMessage>(
        [this](const CustomEventSystem::DeepLinkShowAlchemistMessage& m) { DeepLinkShowAlchemist(m); }));
    CreateServices();
}

Alchemist::~Alchemist() {
    Dispose();
}

// Stops the messages and then empties the shared slot, which turns every callback made by Guarded
// into a no-op. Running it twice is harmless, as happens when the destructor follows an explicit
// call.
void Alchemist::Dispose() {
    subscriptions_.clear();
    *self_ = nullptr;
}

// The callback holds a weak pointer to the slot with the event's address, not the event itself. It
// does nothing if the slot is gone or was set to null by Dispose, so it neither keeps the event
// alive nor reaches a dead one.
std::function<void()> Alchemist::Guarded(std::function<void(Alchemist&)> call) {
    std::weak_ptr<Alchemist*> weak = self_;
    return [weak, call = std::move(call)] {
        auto self = weak.lock();
        if (self && *self) call(**self);
    };
}

void Alchemist::LoadNewConfig(AlchemistConfig config) {
    // The base class has to take the config first, because CreateServices reads the end time and
    // minimum level through Config().
    LiveOps::LoadNewConfig(std::move(config));
    CreateServices();
}

void Alchemist::OnFetchPlayerData(bool success) {
    if (success && Config()) CreateServices();
}

// Replaces the map service with one built from the current config. Without a config nothing is
// made, which is why the map handlers also test `_mapUIService` for null.
void Alchemist::CreateServices() {
    if (!Config()) return;
    _mapUIService = std::make_unique<MapUIService>(std::type_index(typeid(Alchemist)), Config()->End,
                                                   KSkinEvent::Alchemist, Config()->MinLevel);
}

// ---- Progress ----

bool Alchemist::IsCompleted() {
    // With 10 levels configured and 11 stored as won, this is false while IsFinishedEvent is true;
    // the two differ only when the player data holds more levels than the config.
    return Config() && PlayerData().Levels.size() == Config()->Levels.size();
}

bool Alchemist::IsFinishedEvent() {
    return Config() && PlayerData().Levels.size() >= Config()->Levels.size();
}

int32_t Alchemist::GetTicketCount() {
    return PlayerData().RemainingTickets;
}

int32_t Alchemist::GetTotalStarCount() {
    int32_t stars = 0;
    for (const auto& level : PlayerData().Levels) stars += level.StarsColelcted;
    return stars;
}

const std::vector<AlchemistPlayerLevelData>& Alchemist::GetProgress() {
    return PlayerData().Levels;
}

void Alchemist::SavePLayerData() {
    PlayerData().Save(true, false);
}

float Alchemist::BottleStartFill(int32_t level) {
    const auto& levels = PlayerData().Levels;
    // A level that is out of range, not yet won, or won but with its fill animation still to play
    // starts empty. With the animation finished, 2 stars give about 0.67 and 3 stars give 1.
    if (level < 0 || static_cast<size_t>(level) >= levels.size() || !levels[static_cast<size_t>(level)].AnimFinished)
        return 0;
    return static_cast<float>(levels[static_cast<size_t>(level)].StarsColelcted) / 3.0f;
}

// ---- Life cycle ----

void Alchemist::OnSceneMapLoaded(const CustomEventSystem::SceneMapLoadedMessage&) {
    // While the event is active, the map either ends a completed run or starts one that has not
    // begun; a run in progress is left alone.
    if (IsActive()) {
        if (IsCompleted())
            End();
        else if (!HasStarted())
            StartEvent();
        return;
    }
    // For an inactive event the fail screen needs a player who has been in the event scene, has
    // not completed the levels and has not seen the screen before.
    if (Config() && HasPlayerData() && !PlayerData().SawFailScreen && PlayerData().SceneLoaded && !IsCompleted())
        ShowFailScreen();
}

void Alchemist::ShowFailScreen() {
    PopupEventIntro::ShowPopupEventFailed(KSkinEvent::Alchemist);
    // Saved straight away, so the screen does not come back on the next visit to the map.
    PlayerData().SawFailScreen = true;
    SavePLayerData();
}

// Needs a loaded config, which it reads without a test. The ticket number is set, not added to, so
// a start leaves exactly `StartTickets`.
void Alchemist::StartEvent() {
    // The intro's play button only closes it: the event is played from its map icon.
    PopupEventIntro::ShowPopupIntro(KSkinEvent::Alchemist, EndTime(), [](PopupBase& intro) { intro.Close(); });
    if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::PopupAlchemistInfo, {}, true);
    Config()->StartLiveOps();
    LogAnalyticsStartEvent();
    PlayerData().SetTicketNumber(Config()->StartTickets, "event_start");
}

void Alchemist::End() {
    if (!Config()) return;
    LiveOps::End();
    // The fail screen belongs to the map, so it is shown here only if the map is the active scene;
    // otherwise OnSceneMapLoaded can show it later.
    if (KSceneLoading::IsActiveScene(kMapScene) && HasPlayerData() && !PlayerData().SawFailScreen && !IsCompleted())
        ShowFailScreen();
    Config()->EndLiveOps();
    CustomEventSystem::Notifier::Instance().Notify(ContentEndMessage(std::type_index(typeid(Alchemist))));
}

void Alchemist::OnSceneMapEventIcon(const CustomEventSystem::SceneMapHUDEventIconMessage& message) {
    // The icon and the quest elements are made only for an active event, and clicking either leads
    // to the event scene through the same static handler.
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateMapButton(message.Root, message.Icon, &Alchemist::OnMapIconClick, "map_icon");
}

void Alchemist::OnQuestSidebarLoaded(const CustomEventSystem::QuestSidebarLoadedMessage& message) {
    if (!IsActive() || !_mapUIService) return;
    _mapUIService->CreateQuestElements(message.ElementTemplate, message.ElementRoot, message.IconTemplate,
                                       message.IconRoot, message.Toggle, &Alchemist::OnMapIconClick);
}

void Alchemist::OnMapIconClick() {
    KSceneLoading::LoadScene(kSceneName);
}

void Alchemist::DeepLinkShowAlchemist(const CustomEventSystem::DeepLinkShowAlchemistMessage&) {
    if (!IsActive()) return;
    PopupEventIntro::ShowPopupIntro(KSkinEvent::Alchemist, EndTime(), [](PopupBase& intro) { intro.Close(); });
}

// ---- Tickets and gold ----

void Alchemist::GetTickets(int32_t level, int32_t forcedLevel, bool loadLevel) {
    if (!Config()) return;
    Popups::PopupDefaultDialogueParams params;
    params.icon = SkinImage("add_tickets");
    params.Title = KLocalization::Get("color_sort_dialogue_title");
    params.Description = KLocalization::Get("tickets_description");
    params.OnIconText = "x1";
    // The level arguments are copied into the callback, so a purchase made from the dialogue can
    // go on to the level the player asked for.
    params.OnBuy = Guarded([level, forcedLevel, loadLevel](Alchemist& a) { a.OnBuyTickets(level, forcedLevel, loadLevel); });
    params.OnBuyTxt = std::to_string(Config()->TicketGoldPrice);
    // Decided as the offer opens: an advertisement that becomes ready later is not offered.
    if (AdReady(kTicketAd)) {
        params.OnAd = Guarded([level, forcedLevel, loadLevel](Alchemist& a) { a.OnWatchAdForTicket(level, forcedLevel, loadLevel); });
        params.OnAdTxt = KLocalization::Get("watch_add");
    }
    ShowDialogue(std::move(params));
}

void Alchemist::OnWatchAdForTicket(int32_t level, int32_t forcedLevel, bool loadLevel) {
    PlayAd(kTicketAd, "colorSortTicketAd", Guarded([level, forcedLevel, loadLevel](Alchemist& a) {
               a.OnTicketBought(level, forcedLevel, loadLevel, "ad");
           }));
}

void Alchemist::OnBuyTickets(int32_t level, int32_t forcedLevel, bool loadLevel) {
    if (!Config()) return;
    AbstractOnBuy("buyTicket", Config()->TicketGoldPrice, Guarded([level, forcedLevel, loadLevel](Alchemist& a) {
                      a.OnTicketBought(level, forcedLevel, loadLevel, "gold");
                  }));
}

void Alchemist::OnTicketBought(int32_t level, int32_t forcedLevel, bool loadLevel, const char* reason) {
    // The ticket must be added before LoadLevel runs, since that call checks for one and takes it.
    // A player with 0 tickets goes to 1 here and back to 0 as the level starts.
    PlayerData().SetTicketNumber(PlayerData().RemainingTickets + 1, reason);
    CloseDialogue();
    if (loadLevel) LoadLevel(level, forcedLevel);
}

// The answer arrives in a callback, so `place` and `onSuccess` are copied into it. The loading
// popup is hidden before the outcome is handled, so that it does not stay over the shop or the
// connection message.
void Alchemist::AbstractOnBuy(const std::string& place, int32_t price, std::function<void()> onSuccess) {
    KPlayer::RemovePlayerGold(price, place, [place, onSuccess = std::move(onSuccess)](bool connect, bool sync) {
        auto* popups = Popups();
        if (popups && popups->IsPopupOpened(PopupType::PopupLoading)) popups->HidePopup();
        // One outcome only: a failed request is never read as missing gold.
        if (!connect) {
            InfoPopupUtil::ShowConnectionProblem();
        } else if (sync) {
            if (onSuccess) onSuccess();
        } else {
            ShopManager::OpenShop({place, ContextualType::Rewind}, false, false, true);
        }
    });
}

// ---- Playing a level ----

bool Alchemist::LoadLevel(int32_t level, int32_t forcedLevel) {
    if (!Config()) return false;
    // Won levels are stored in order from index 0, so their count is the index of the next one:
    // with 3 won, -1 becomes 3. Once all are won the index is past the end and is rejected below.
    if (level == -1) level = static_cast<int32_t>(PlayerData().Levels.size());
    const auto& levels = Config()->Levels;
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        engine::Log::Warning("Colour-sort event: no level " + std::to_string(level) + " among the " +
                             std::to_string(levels.size()) + " configured; nothing started");
        return false;
    }
    const int32_t file = forcedLevel != -1 ? forcedLevel : levels[static_cast<size_t>(level)].GetLevel();
    // The file is loaded before the ticket is touched, so a missing or broken level costs the
    // player nothing.
    auto loaded = ColorSortLevel::Load(file);
    if (!loaded) {
        engine::Log::Warning("Colour-sort event: level " + std::to_string(level) + " not started: " + loaded.error());
        return false;
    }
    if (PlayerData().RemainingTickets < 1) {
        // `level` is already resolved here, so the offer carries a real index and not -1. Buying a
        // ticket then calls LoadLevel again with the same arguments.
        GetTickets(level, forcedLevel, true);
        return false;
    }
    PlayerData().SetTicketNumber(PlayerData().RemainingTickets - 1, "level_start");
    // The funnel counts from 1: index 0 is logged as "level1".
    LogPipeline(FHAnalytics::EvFunnel("level" + std::to_string(level + 1), "step", kFunnel));
    // Starts a new record, so that boosts used in an earlier attempt are not reported with this
    // one.
    stats_ = AlchemistLevelStats{};
    // The config is stored in the member as well as passed on, because OnBoostBought reaches the
    // running game through its shared `InnerConfig`.
    CurrentConfig = BuildConfig(std::move(loaded).value(), level, forcedLevel);
    ColorSortGame::LoadGame(CurrentConfig);
    return true;
}

ColorSort::Config Alchemist::BuildConfig(ColorSortLevel level, int32_t levelIndex, int32_t forcedLevel) {
    ColorSort::Config config;
    config.Lvl = std::move(level);
    config.CurrentLevel = levelIndex;
    config.OnPour = [] { PlaySound("pour_bottle"); };
    config.OnRaiseBottle = [] { PlaySound("raise_bottle"); };
    config.OnMove = [] { PlaySound("move_bottle"); };
    config.OnMove2 = [] { PlaySound("move2_bottle"); };
    config.OnBottleCompleted = [] { PlaySound("finish_bottle"); };
    // Keeps taps meant for a popup from moving bottles beneath it; without a popup controller
    // nothing is blocked.
    config.ExternalBlocker = [] {
        auto* popups = Popups();
        return popups && popups->IsAnyPopupOpened();
    };
    // The index and forced file travel with the callback, so a retry can repeat the same request.
    // A win needs only the index.
    config.OnFailLevel = Guarded([levelIndex, forcedLevel](Alchemist& a) { a.OnLevelLost(levelIndex, forcedLevel); });
    config.OnWinLevel = Guarded([levelIndex](Alchemist& a) { a.OnLevelWon(levelIndex); });
    config.OnSettings = [] {
        if (auto* popups = Popups()) popups->ShowPopupLater(PopupType::SettingsPopup, {}, true);
    };
    config.OnActivateVial = Guarded([](Alchemist& a) { a.OfferBoost(Boost::Vial); });
    config.OnActivateUndo = Guarded([](Alchemist& a) { a.OfferBoost(Boost::Undo); });
    config.OnActivateExtraMoves = Guarded([](Alchemist& a) { a.OfferBoost(Boost::Moves); });
    return config;
}

// Picks the texts, price and advertisement for one boost and shows them in the shared dialogue.
// Both ways to pay end in OnBoostBought, which is told whether gold was used.
void Alchemist::OfferBoost(Boost boost) {
    if (!Config()) return;
    struct Offer {
        const char* image;
        const char* title;
        const char* description;
        const char* iconText;
        int32_t price;
        const char* place;
        const char* adType;
        const char* adPlacement;
    };
    const AlchemistConfig& c = *Config();
    const Offer offer =
        boost == Boost::Vial   ? Offer{"add_vial", "vials", "vial_description", "x1", c.VialGoldPrice, "buyVial", kVialAd, "colorSortVialAd"}
        : boost == Boost::Undo ? Offer{"add_undo", "undo", "undo_description", "x5", c.UndoGoldPrice, "buyUndo", kUndoAd, "colorSortUndoAd"}
                               : Offer{"add_moves", "moves", "moves_description", "x5", c.MovesGoldPrice, "buyMoves", kMovesAd,
                                       "colorSortMovesAd"};
    Popups::PopupDefaultDialogueParams params;
    params.icon = SkinImage(offer.image);
    params.Title = KLocalization::Get(offer.title);
    params.Description = KLocalization::Get(offer.description);
    params.OnIconText = offer.iconText;
    params.OnBuyTxt = std::to_string(offer.price);
    // Price and place are copied, because `offer` ends with this call while the dialogue stays
    // open; the gold taken is therefore the amount shown on the button.
    params.OnBuy = Guarded([boost, price = offer.price, place = std::string(offer.place)](Alchemist& a) {
        a.AbstractOnBuy(place, price, a.Guarded([boost](Alchemist& b) { b.OnBoostBought(boost, true); }));
    });
    if (AdReady(offer.adType)) {
        // Plain pointers are enough here, as they point to string constants that last for the
        // whole program.
        params.OnAd = Guarded([boost, type = offer.adType, placement = offer.adPlacement](Alchemist& a) {
            PlayAd(type, placement, a.Guarded([boost](Alchemist& b) { b.OnBoostBought(boost, false); }));
        });
        params.OnAdTxt = KLocalization::Get("watch_add");
    }
    ShowDialogue(std::move(params));
}

// Closes the offer and applies the boost through the callback the game filled in, skipping it if
// unset. The two kinds of figures differ: an advertisement adds 1 to a count, while a purchase
// adds its price, so two vials at 50 gold add 100 to `ExtraVialsGold`.
void Alchemist::OnBoostBought(Boost boost, bool withGold) {
    const AlchemistConfig* c = Config();
    const auto& inner = CurrentConfig.InnerConfig;
    switch (boost) {
        case Boost::Vial:
            if (!withGold) stats_.ExtraVialsAds += 1;
            CloseDialogue();
            if (inner && inner->ActivateVial) inner->ActivateVial();
            if (withGold && c) stats_.ExtraVialsGold += c->VialGoldPrice;
            break;
        case Boost::Undo:
            // Undo purchases are not part of the level's figures.
            CloseDialogue();
            if (inner && inner->ActivateUndo) inner->ActivateUndo();
            break;
        case Boost::Moves:
            if (!withGold) stats_.ExtraMovesAds += 1;
            CloseDialogue();
            if (inner && inner->ActivateExtraMoves) inner->ActivateExtraMoves();
            if (withGold && c) stats_.ExtraMovesGold += c->MovesGoldPrice;
            break;
    }
}

void Alchemist::OnLevelLost(int32_t level, int32_t forcedLevel) {
    // Logged before the dialogue opens, because a retry replaces `stats_` with a new record.
    LevelPLayed(level, false, stats_);
    auto backToEvent = [] {
        CloseDialogue();
        KSceneLoading::LoadScene(kSceneName);
    };
    Popups::PopupDefaultDialogueParams params;
    params.icon = SkinImage("level_fail");
    params.Title = KLocalization::Get("retry");
    params.Description = "";
    params.OnOk = Guarded([level, forcedLevel](Alchemist& a) {
        // Closing the dialogue destroys this function and what it holds: copy them out first.
        const int32_t again = level;
        const int32_t forced = forcedLevel;
        CloseDialogue();
        // A retry is a full start: it needs and spends another ticket, and with a `forcedLevel` of
        // -1 the file is chosen again.
        a.LoadLevel(again, forced);
    });
    params.OnOkTxt = KLocalization::Get("retry");
    params.OnCancel = backToEvent;
    params.OnCancelTxt = KLocalization::Get("quit");
    params.OnClose = backToEvent;
    ShowDialogue(std::move(params));
}

void Alchemist::OnLevelWon(int32_t level) {
    LevelPLayed(level, true, stats_);
    // Every win earns all three stars, whatever it took.
    PassALevel(level, 3);
}

// Replaying a won level overwrites its stars and keeps its animation flag; the next level in line
// is appended. With 2 levels stored, index 1 is updated, index 2 is added and index 5 stores
// nothing, yet saving and the return to the event scene still follow.
void Alchemist::PassALevel(int32_t level, int32_t stars) {
    auto& levels = PlayerData().Levels;
    if (level >= 0 && static_cast<size_t>(level) < levels.size()) {
        levels[static_cast<size_t>(level)].StarsColelcted = stars;
    } else if (level >= 0 && static_cast<size_t>(level) == levels.size()) {
        // The flag starts false, so BottleStartFill gives 0 for this level until its fill has been
        // played.
        levels.push_back(AlchemistPlayerLevelData{stars, false});
    }
    SavePLayerData();
    // Started on the shared runner, not on this object; without a runner the game scene simply
    // stays.
    if (auto* runner = Util::CoroutineRunner::Instance()) runner->StartCoroutine(ReturnToEventScene(kReturnDelaySeconds));
}

void Alchemist::LevelPLayed(int32_t level, bool passed, const AlchemistLevelStats& stats) {
    const auto seconds = (engine::DateTime::Now() - stats.Start).TotalSeconds();
    // A clock set back during play would make the duration negative, so it is reported as 0 then;
    // fractions of a second are cut off.
    LogPipeline(FHAnalytics::EvMiniGameLevelPlayed(kMiniGameName, level, passed, stats.GoldSpent(), stats.ExtraMovesAds,
                                                   stats.ExtraMovesGold, stats.ExtraVialsAds, stats.ExtraVialsGold,
                                                   seconds > 0 ? static_cast<int32_t>(seconds) : 0));
}

}  // namespace ColorSort
