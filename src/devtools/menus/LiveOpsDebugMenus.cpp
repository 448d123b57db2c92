/*
 * Fills eight debug pages whose items start, change or end test runs of events, arenas, offers and
 * the live-ops service. A click may call a static event method, set a flag in the game settings,
 * or reach a running event through the LiveOpsService singleton, which is looked up at that moment
 * and checked for null. Typed input goes through ParseInt and a range check before it touches any
 * state. The static registration constant makes the pages known to the type loader.
 */
#include "devtools/menus/LiveOpsDebugMenus.h"

#include <memory>
#include <sstream>

#include "colorsort/event/Alchemist.h"
#include "devtools/menus/DebugMenuSupport.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/chests/TreasureChest.h"
#include "events/seasonticket/SeasonalTicket.h"
#include "events/skins/LioraMakeover.h"
#include "events/razoraviver/RazoRaviver.h"
#include "foundation/KGameSettings.h"
#include "foundation/TypeLoaderExtensions.h"
#include "liveops/LiveOpsService.h"
#include "ranking/KArenaData.h"
#include "ranking/KReCore.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shop/BalancyManager.h"
#include "shop/offers/ChainOffer.h"

namespace {

// The chain stops at the first Register that returns false, leaving the classes after it
// unregistered.
const bool registered = TypeLoaderExtensions::Register<LiveOpsDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<EventsDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<ArenaChallengeDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<SeasonalTicketDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<OffersDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<ChainOfferDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<LevelCrusherDebugMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<BalancyDebugMenu, IDebugMenu>();

using namespace DebugMenuSupport;
using PopupType = KSingletonePopupController::PopupType;
using ColorSort::Alchemist;

void OpenNext(PopupType type) {
    if (auto* popups = KSingletonePopupController::Instance()) popups->ShowPopupNext(type, {}, false);
}

LiveOpsService* Service() { return LiveOpsService::Instance(); }

// Looked up afresh for each click, since the event can begin or end after the menu was built; null
// means no service or no such event.
Alchemist* RunningAlchemist() {
    LiveOpsService* service = Service();
    return service ? service->GetLiveOps<Alchemist>() : nullptr;
}

}  // namespace

// ---- LiveOps ----

void LiveOpsDebugMenu::AlchemistLevel(const std::string& text) {
    const auto n = ParseInt(text);
    // 1 and 20 are both accepted; 0, 21 and text such as "5x" bring up the BAD popup, and no level
    // is loaded.
    if (!n || *n < 1 || *n > 20) {
        Info(Mode::LaterNew, "Kreativan naslov", "nije validan nivo", InfoType::BAD);
        return;
    }
    if (Alchemist* event = RunningAlchemist()) event->LoadLevel(-1, *n);
}

DebugItemList LiveOpsDebugMenu::CreateItems() {
    (void)registered;
    return {
        std::make_shared<DebugInputData>("Alchemist levels", &LiveOpsDebugMenu::AlchemistLevel, std::nullopt,
                                         std::vector<std::string>{Alchemist::kSceneName}),
        Button("Pass Level",
               [] {
                   // The level is read at the click, so the one now current is passed, not the one
                   // from when the menu was built.
                   if (Alchemist* event = RunningAlchemist()) event->PassALevel(event->CurrentConfig.CurrentLevel, 3);
               },
               {"ColorSortGame"}),
        Button("Set LiveOps", [] { OpenNext(PopupType::PopupSetLiveOpsData); }, {kPlay}),
        Button("End LiveOps", [] { OpenNext(PopupType::PopupEndLiveOps); }, {kPlay, kMap, kGame, kHome}),
    };
}

// ---- Events ----

DebugItemList EventsDebugMenu::CreateItems() {
    const std::vector<std::string> play{kPlay};
    return {
        Button("Set Star Chest", [] { StarChest::Instance().SetTestEventData(); }, play),
        Button("Set Charmed Chest", [] { CharmedChest::Instance().SetTestEventData(); }, play),
        Button("Set Treasure Chest", [] { TreasureChest::Instance().SetTestEventData(); }, play),
        Button("Set Rune Race", [] { KReCore::SetTestEvent(KReType::MedalRace); }, play),
        Button("Set Zuzur Erozurod", [] { KReCore::SetTestEvent(KReType::JewelCarnival); }, play),
        Button("Set RazoRaviver", [] { RazoRaviver::SetTestEvent(); }, play),
        // Until the garden is built its chest can only be opened from here.
        Button("Open Garden Chest",
               [] {
                   // Both lists hold three entries, so each name has a number at the same
                   // position: "infinitylives" stands beside 30.
                   if (auto* manager = KSingletonePopupController::Instance())
                       manager->ShowPopupLater(KSingletonePopupController::PopupType::PopupGardenReward,
                                               {std::vector<std::string>{"booster1", "booster2", "infinitylives"},
                                                std::vector<int32_t>{1, 1, 30}},
                                               true);
               },
               std::vector<std::string>{kMap}),
        Button("Set Liora Makeover",
               [] {
                   LiveOpsService* service = Service();
                   // The service can exist without this event, so both are tested before the call.
                   if (!service || !service->LioraMakeover_) return;
                   // Only NotImplementedException is turned into a warning here; any other
                   // exception leaves the handler.
                   try {
                       service->LioraMakeover_->SetTestEvent();
                   } catch (const NotImplementedException& unsupported) {
                       engine::Log::Warning(std::string("The makeover has no test event: ") + unsupported.what());
                   }
               },
               play),
    };
}

// ---- Arena & challenge ----

DebugItemList ArenaChallengeDebugMenu::CreateItems() {
    const std::vector<std::string> play{kPlay};
    // SetArenaData is given text, so the default record is turned into JSON first; the arena and
    // challenge buttons differ only in which default they use.
    return {
        Button("Set Arena", [] { KArenaData::SetArenaData(engine::JsonRecord::ToText(KArenaData::GetDefaultArenaData())); },
               play),
        Button("Set Challenge",
               [] { KArenaData::SetArenaData(engine::JsonRecord::ToText(KArenaData::GetDefaultArenaChallengeData())); },
               play),
        Button("Clear Challenge/Arena", [] { KArenaData::SetArenaDataOnDevice(std::string()); }, play),
        Button("Fail Challenge/Arena", [] { KArenaData::FailArena(); }, play),
    };
}

// ---- Seasonal ticket ----

void SeasonalTicketDebugMenu::SetTicketBeast(const std::string& text) {
    const auto n = ParseInt(text);
    // 0 and 28 are both accepted; -1, 29 and text that is no whole number show the popup and leave
    // the ticket as it was.
    if (!n || *n < 0 || *n > 28) {
        Info(Mode::LaterNew, "Out of range", "Input must be in range [0..28]", InfoType::BAD);
        return;
    }
    LiveOpsService* service = Service();
    if (!service || !service->seasonalTicket) return;
    service->seasonalTicket->beastRewardSubtype = *n;
    RazoRaviver catalogue;  // loads the beast definitions
    // The ticket holds a type beside the subtype, so the type is taken from the first beast with
    // the typed subtype, and break ends the search there.
    for (const RazoRaviverBeast& beast : catalogue.GetAvailableBeasts())
        if (static_cast<int32_t>(beast.beastSubType) == *n) {
            service->seasonalTicket->beastRewardType = static_cast<int32_t>(beast.beastType);
            break;
        }
}

// The Beast input edits a ticket that is already there, so a number in range has no effect until
// the service holds one.
DebugItemList SeasonalTicketDebugMenu::CreateItems() {
    return {
        Button("Set SeasonalTicket", [] { SeasonalTicket::SetTestEvent(); }, {kPlay}),
        std::make_shared<DebugInputData>("Set SeasonalTicket Beast", &SeasonalTicketDebugMenu::SetTicketBeast,
                                         std::nullopt, std::vector<std::string>{kPlay}),
    };
}

// ---- Offers ----

DebugItemList OffersDebugMenu::CreateItems() {
    return {
        Button("Sticker offer",
               [] {
                   // The flag is raised before the popup is requested, so it is already set when
                   // the popup opens.
                   KGameSettings::forceStickerOffer = true;
                   OpenNext(PopupType::PopupStickersOffer);
               },
               {kMap, kHome}),
    };
}

void ChainOfferDebugMenu::SkipToLastFourOffers() {
    LiveOpsService* service = Service();
    ChainOffer* offer = service ? service->GetOffer<ChainOffer>() : nullptr;
    if (!offer || !offer->ShopContent) return;
    ChainOfferShopContent& content = *offer->ShopContent;
    // With LastOfferIndex 9 and CurrentOfferIndex 2 this gives 4 purchases, moving on to index 6
    // and leaving 6, 7, 8 and 9. The count is fixed before the loop, since buying moves the
    // current index. From index 6 onwards it is 0 or negative and the loop does not run.
    const int32_t n = content.LastOfferIndex - content.CurrentOfferIndex - 3;
    for (int32_t i = 0; i < n; ++i) content.LogPurchase();
}

DebugItemList ChainOfferDebugMenu::CreateItems() {
    // Built directly, not with Button, because that helper passes no colour.
    return {
        std::make_shared<DebugButtonData>("Skip to last 4 offers", &ChainOfferDebugMenu::SkipToLastFourOffers,
                                          engine::Color(1, 1, 1, 1), std::vector<std::string>{kPlay, kMap, kHome}),
    };
}

DebugItemList LevelCrusherDebugMenu::CreateItems() {
    const std::vector<std::string> play{kPlay};
    // The two buttons only store the flag; the click itself opens no popup.
    return {
        Button("Force Level Crusher", [] { KGameSettings::forceLevelCrusher = true; }, play),
        Button("Clear Force Level Crusher", [] { KGameSettings::forceLevelCrusher = false; }, play),
    };
}

// ---- The live-ops service ----

void BalancyDebugMenu::ChooseEnvironment(int index) {
    static const char* const options[] = {"Development", "Stage", "Production"};
    // options has three entries, so this guard has to change together with the array.
    if (index < 0 || index > 2) return;
    const std::string name = options[index];
    // The index is turned into a name and then parsed, so 1 means "Stage" whatever number the enum
    // gives it; a name the parser does not know changes nothing.
    const auto environment = BalancyManager::ParseEnvironment(name);
    if (!environment) return;
    BalancyManager::SetDebugEnvironment(*environment);
    Info(Mode::LaterNew, name,
         "Balancy environment changed to " + name + ".\n\nChange will be applied on next game restart.",
         InfoType::GOOD);
}

DebugItemList BalancyDebugMenu::CreateItems() {
    const std::vector<std::string> play{kPlay};
    // The preselected row is the enum's number, so the options have to follow the enum's order as
    // well as that of the array in ChooseEnvironment.
    return {
        std::make_shared<DebugDropDownData>(std::vector<std::string>{"Development", "Stage", "Production"},
                                            &BalancyDebugMenu::ChooseEnvironment,
                                            static_cast<int>(BalancyManager::DebugEnvironment()), std::nullopt, play),
        Button("Clear Balancy User Data",
               [] {
                   if (LiveOpsService* service = Service()) service->ClearBalancyUserData();
               },
               play),
        Button("Clear Welcome Pack Data",
               [] {
                   if (LiveOpsService* service = Service()) service->ClearWelcomePackData();
               },
               play),
        Button("Transfer Segment to Balancy",
               [] {
                   if (LiveOpsService* service = Service()) service->TransferOldSegmentationToBalancyIfNeeded(true);
               },
               play),
        Button("Print max pay and segment",
               [] {
                   std::ostringstream pay;
                   pay << BalancyManager::LargestPayment;
                   // Logged as an error, the level that Logger copies to its file.
                   engine::Log::Error("MaxPay = " + pay.str() + "\nSegment = " +
                                      std::to_string(BalancyManager::GetSegmentation()));
               },
               play),
    };
}
