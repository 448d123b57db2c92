// Deep links: the parsers over a corpus of links, the stored links checked with the backend
// stand-in and acted on at the map's pass, the open-after targets and the listener.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"
#include "backend/api/KDBWebService.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/TimeProvider.h"
#include "foundation/messages/DeepLinkShowAlchemistMessage.h"
#include "foundation/messages/DeepLinkShowArcaneOfferMessage.h"
#include "foundation/messages/DeepLinkShowChainOfferMessage.h"
#include "foundation/messages/DeepLinkShowDecoyOfferMessage.h"
#include "foundation/messages/DeepLinkShowLimitedOfferMessage.h"
#include "foundation/messages/DeepLinkShowPickYourOfferMessage.h"
#include "foundation/messages/DeepLinkShowSuperSaleOfferMessage.h"
#include "integrations/KDeepLinksController.h"
#include "integrations/KPopupDeepLinkReward.h"
#include "integrations/UniversalDeepLinkListener.h"
#include "platform/DeepLinkReception.h"
#include "platform/FakeDeepLinkReception.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KArenaData.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KPopupPlaceholder.h"
#include "support/PopupFixture.h"

using namespace std::chrono_literals;
using Links = KDeepLinksController;
using CustomEventSystem::Notifier;
using PopupType = KSingletonePopupController::PopupType;
using Status = DeepLinkData::DeepLinkServerResponseStatus;

namespace {

// Runs the popup system against a local backend. The state of the links, the listener's loading
// flag, the device id and the service address are static, so the constructor sets them up and the
// destructor puts them back.
class DeepLinksTest : public testsupport::PopupTest {
protected:
    // The address is saved in the initializer list, before the body points the service at the
    // local backend.
    DeepLinksTest() : savedUrl_(KDBWebService::webServiceUrl) {
        Links::ResetForTests();
        UniversalDeepLinkListener::LoadingGameFinished = false;
        DeviceInfo::SetDeviceIDForTests("device-links");
        KDBWebService::SetTransport(nullptr);
        // A positive result means that the backend is listening. Both addresses are redirected, so
        // requests reach it whichever of the two the service uses.
        if (backend.Start() > 0)
            KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = backend.BaseUrl();
        else
            ADD_FAILURE() << "the backend stand-in could not listen on 127.0.0.1";
        KDBWebService::Instance();
        // The popups other features own open as plain panels here.
        KPopupPlaceholder::Install();
        // Empty scenes are enough: what matters is which one is active, since stored links are
        // acted on only on the map.
        for (const char* scene : {"SceneMap", "HomescreenScene"})
            engine::SceneManager::Register(scene, [](engine::Scene&) {});
        // The texts differ from each other, so a test can tell from the popup which refusal it
        // shows.
        KLocalization::SetTexts("EN", {{"oops", "Oops!"},
                                       {"already_claimed", "Claimed"},
                                       {"no_more_gifts", "None left"},
                                       {"invalid_link", "Invalid"}});
    }
    ~DeepLinksTest() override {
        backend.Stop();
        KDBWebService::webServiceUrl = KDBWebService::debugWebServiceUrl = savedUrl_;
        Links::ResetForTests();
        UniversalDeepLinkListener::LoadingGameFinished = false;
        DeviceInfo::SetDeviceIDForTests(std::nullopt);
        platform::InstallDeepLinkReception(nullptr);
        KPopupPlaceholder::Uninstall();
    }

    // The two frames let the scene change take effect before the test goes on.
    void Enter(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    // Runs frames until the running check (if any) has ended.
    bool Settled() {
        // Waits in real time, for at most five seconds, because the answer comes over HTTP and not
        // from simulated frames. A false result means the wait ran out, so callers assert it.
        return RunUntilReal([] { return !Links::KDBrewardSyncInProgress; }, 5s);
    }
    // Replaces the whole stored list with these links, written as the JSON text that StoredLinks
    // reads back.
    static void Store(std::vector<DeepLinkData> links) {
        KPlayerPrefs::SetDeepLinksData(engine::JsonRecord::ToText(links));
    }
    // Builds a link as if it had arrived earlier and reached the given status, with three potions
    // as its reward unless withReward is false.
    static DeepLinkData Stored(const std::string& id, Status status, bool withReward = true) {
        DeepLinkData link;
        link.DeepLinkID = id;
        if (withReward) link.Rewards = std::vector<Reward>{Reward::AsStored(RewardType::potion, 3)};
        link.Status = status;
        link.UrlDataPart = "deeplinkid=" + id;
        return link;
    }
    // Gives an empty text when no info popup is on top or it has no text field, so a comparison
    // fails instead of reading through a null pointer.
    std::string InfoText() const {
        auto* info = Top<KPopupInfo>();
        return info && info->info ? info->info->text() : "";
    }
    // Counts the reward checks among the requests the backend has recorded. It is a running total,
    // so a test with several checks compares against a growing number.
    size_t Checks() const {
        size_t n = 0;
        for (const auto& request : backend.Requests()) n += request.endpoint == "InsertDeepLinkForReward" ? 1 : 0;
        return n;
    }

    standin::StandIn backend;

private:
    std::string savedUrl_;
};

// Three superstorms under the id gift-1. Tests append further query parts to it, so it must keep
// its question mark and end in a complete pair.
const char* kGiveLink =
    "https://play.example/link?deeplinkid=gift-1&deeplinktype=giverewardtype&rewardtype=superstorm&rewardamount=3";

// ---- Parsing ----

TEST_F(DeepLinksTest, TheJsonKeysDecideInTheirOrder) {
    // A link to the shop sets LinkPartShopShow and one to the sale sets LinkPartSuperSaleShow.
    // Where a row offers both, the flag that is set shows which key was followed.
    const std::string shop = "https://x.example/?deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop";
    // In the first row the link's own fields win over its url, and in the second url wins over
    // target_url. In the third, url is followed although it has no query, so the shop link under l
    // is not tried. Text that is neither JSON nor an address does nothing, even with a full query
    // in it.
    const struct {
        const char* name;
        std::string text;
        bool shop, superSale;
    } links[] = {
        {"deeplinkid first", R"({"deeplinkid":"j","deeplinktype":"linkpartappk","linkparttype":"supersale","url":")" +
                                 shop + R"("})",
         false, true},
        {"url", R"({"url":")" + shop + R"(","target_url":"https://y/?deeplinkid=b&deeplinktype=linkpartappk&linkparttype=supersale"})",
         true, false},
        {"url without ?", R"({"url":"https://x.example/plain","l":")" + shop + R"("})", false, false},
        {"target_url", R"({"target_url":")" + shop + R"("})", true, false},
        {"userdata", R"({"userdata":{"deeplinkid":"u","deeplinktype":"linkpartappk","linkparttype":"shop"},"data":{}})",
         true, false},
        {"data", R"({"data":{"deeplinkid":"d","deeplinktype":"linkpartappk","linkparttype":"supersale"}})", false,
         true},
        {"l", R"({"l":")" + shop + R"("})", true, false},
        {"plain address", shop, true, false},
        {"plain address without ?", "https://x.example/shop", false, false},
        {"other text", "open the shop ?deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop", false, false},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        // The flags are static, so without the reset one row's result would show up in the next.
        Links::ResetForTests();
        Links::DeserializeDeepLink(link.text);
        EXPECT_EQ(Links::LinkPartShopShow, link.shop);
        EXPECT_EQ(Links::LinkPartSuperSaleShow, link.superSale);
    }
    // A link that leads nowhere is not an error: none of the rows may log a failure.
    EXPECT_EQ(log.CountContaining("DeepLinks deserialization failed"), 0);
}

// Four inputs that must fail: a JSON array, a bare JSON string, userdata that is text instead of
// an object, and a query that repeats deeplinkid. Each logs one error that quotes the input, and
// the shop flag stays unset.
TEST_F(DeepLinksTest, AFailureIsLoggedAndTheLinkDropped) {
    for (const char* text : {R"([1, 2])", R"("text")", R"({"userdata":"shop"})",
                             R"({"url":"https://x/?deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop&deeplinkid=b"})"}) {
        SCOPED_TRACE(text);
        // Clearing the log for each input ties the count of one to that input.
        log.Clear();
        Links::ResetForTests();
        Links::DeserializeDeepLink(text);
        EXPECT_EQ(log.CountContaining(std::string("DeepLinks deserialization failed: [") + text + "]",
                                      engine::LogLevel::Error),
                  1);
        EXPECT_FALSE(Links::LinkPartShopShow);
    }
}

// Pieces may be split by an ampersand, a slash or a backslash, even mixed. A piece without exactly
// one equals sign is dropped, which here loses linkparttype and with it the shop. A repeated
// rewardtype is tolerated, while repeating linkparttype stops the link from opening the shop.
TEST_F(DeepLinksTest, QueryPiecesAndRepeatedKeys) {
    const struct {
        const char* name;
        std::string query;
        bool shop;
    } links[] = {
        {"&", "deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop", true},
        {"/", "deeplinkid=a/deeplinktype=linkpartappk/linkparttype=shop", true},
        {"\\", "deeplinkid=a\\deeplinktype=linkpartappk\\linkparttype=shop", true},
        {"mixed", "deeplinkid=a/deeplinktype=linkpartappk\\linkparttype=shop&x=1", true},
        {"two = dropped", "deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop=x", false},
        {"no = dropped", "deeplinkid=a&deeplinktype=linkpartappk&linkparttype", false},
        {"repeated rewardtype", "rewardtype=gold&deeplinkid=a&rewardtype=gold&deeplinktype=linkpartappk&linkparttype=shop",
         true},
        {"repeated other key", "deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop&linkparttype=shop", false},
        {"nothing after ?", "", false},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        Links::ResetForTests();
        Links::DeserializeUniversalDeepLink("https://x.example/go?" + link.query);
        EXPECT_EQ(Links::LinkPartShopShow, link.shop);
    }
}

// An empty deeplinktype leaves no dataJSON behind and sets no shop flag, although linkparttype
// names the shop. The second link shows that a filled type is still acted on afterwards.
TEST_F(DeepLinksTest, AJsonLinkWithAnEmptyTypeDoesNothing) {
    Links::DeserializeDeepLink(R"({"deeplinkid":"x","deeplinktype":"","linkparttype":"shop"})");
    EXPECT_FALSE(Links::dataJSON.has_value());
    EXPECT_FALSE(Links::LinkPartShopShow);
    Links::DeserializeDeepLink(R"({"deeplinkid":"x","deeplinktype":"fbconnect"})");
    EXPECT_TRUE(Links::FacebookConnectFlag);
    EXPECT_EQ(Links::deepLinksType, "fbconnect");
}

// Older links number their reward pairs: rewardtype with rewardamount, then rewardtype1 with
// rewardamount1. A missing second amount empties the whole list, the good first pair included,
// while an unknown second name costs that pair alone. With booster2 the reward has type none but
// keeps its amount of 3.
TEST_F(DeepLinksTest, OlderRewardLinksGiveTheirRewards) {
    using Map = std::map<std::string, std::string>;
    const struct {
        const char* name;
        Map data;
        std::vector<Reward> rewards;
    } links[] = {
        {"two pairs",
         {{"rewardtype", "gold"}, {"rewardamount", "50"}, {"rewardtype1", "superstorm"}, {"rewardamount1", "2"}},
         {Reward(RewardType::gold, 50), Reward(RewardType::superstorm, 2)}},
        {"second amount missing", {{"rewardtype", "gold"}, {"rewardamount", "50"}, {"rewardtype1", "superstorm"}}, {}},
        {"unknown second name",
         {{"rewardtype", "gold"}, {"rewardamount", "50"}, {"rewardtype1", "diamonds"}, {"rewardamount1", "2"}},
         {Reward(RewardType::gold, 50)}},
        {"booster2", {{"rewardtype", "booster2"}, {"rewardamount", "3"}}, {Reward(RewardType::none, 3)}},
        {"amount not a number", {{"rewardtype", "gold"}, {"rewardamount", "5x"}}, {}},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        Links::ResetForTests();
        // SetFlags reads the pairs from dataURL, so it is filled directly, without parsing an
        // address. The call uses it up and leaves it without a value.
        Links::dataURL = link.data;
        Links::SetFlags("reward", false);
        EXPECT_EQ(Links::listOfRewards, link.rewards);
        EXPECT_FALSE(Links::dataURL.has_value());
    }
}

TEST_F(DeepLinksTest, EightRewardPairsReadTheFirstSeven) {
    // The unnumbered pair has amount 1 and the pairs 1 to 7 have amounts 2 to 8. Seven pairs are
    // read, so the last amount kept is 7 and the 8 is left out.
    std::map<std::string, std::string> data{{"rewardtype", "gold"}, {"rewardamount", "1"}};
    for (int i = 1; i < 8; ++i) {
        data["rewardtype" + std::to_string(i)] = "gold";
        data["rewardamount" + std::to_string(i)] = std::to_string(i + 1);
    }
    Links::dataURL = data;
    Links::SetFlags("reward", false);
    ASSERT_EQ(Links::listOfRewards.size(), 7u);
    EXPECT_EQ(Links::listOfRewards.back().amount, 7);
}

// ---- Stored links against the stand-in ----

TEST_F(DeepLinksTest, ARewardLinkIsCheckedOnceAndGrantedAtThePassOnTheMap) {
    // Follows a reward link through its whole life: received, checked with the backend, stored
    // with the answer, granted by the pass, marked as consumed and removed by a later pass. The
    // map has to be active first, since the pass does not act on links elsewhere.
    Enter("SceneMap");
    Links::DeserializeUniversalDeepLink(std::string(kGiveLink) + "&openafterparam=chain_offer");
    // The check starts inside the call, before a frame has run.
    ASSERT_TRUE(Links::KDBrewardSyncInProgress);
    int chainOffers = 0;
    auto sub = Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowChainOfferMessage>(
        [&](const auto&) { ++chainOffers; });
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Links::StoredLinks().size(), 1u);
    ASSERT_EQ(Links::StoredLinks()[0].Status, Status::ShouldGiveReward);
    // The answer 1 runs the pass: the popup came up and its action consumed the link first.
    ASSERT_TRUE(RunUntil([&] { return manager->IsPopupOpened(PopupType::PopupDeepLinkReward); }));
    auto* popup = Top<KPopupDeepLinkReward>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->causeOfOpening, "supportPlayerEditor");
    EXPECT_FALSE(popup->titleLocalization->gameObject().activeSelf());
    // The link's rewardamount is 3. The count is compared again after the later passes, so a
    // second grant would show as 6.
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 3);
    // The openafterparam appended to the reward link is carried out as well, and only once.
    EXPECT_EQ(chainOffers, 1);
    std::vector<DeepLinkData> stored = Links::StoredLinks();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].Consumed);
    EXPECT_EQ(stored[0].Status, Status::ShouldGiveReward);

    // The same id again is never checked again, whatever its state.
    Links::DeserializeUniversalDeepLink(kGiveLink);
    EXPECT_FALSE(Links::KDBrewardSyncInProgress);
    EXPECT_EQ(Checks(), 1u);

    manager->HideAllPopups();
    Frames(1);
    // This pass finds nothing but a consumed link and removes it from the stored list without
    // granting again.
    Links::CheckDeepLinkPopups();
    EXPECT_TRUE(Links::StoredLinks().empty());
    EXPECT_EQ(KPlayer::GetPlayerBoostersNumber(1), 3);
}

TEST_F(DeepLinksTest, ALinkArrivingDuringACheckIsLost) {
    Enter("SceneMap");
    // Set by hand to act out a running check. The link is neither sent nor stored, so no later
    // pass can pick it up.
    Links::KDBrewardSyncInProgress = true;
    Links::DeserializeUniversalDeepLink(kGiveLink);
    EXPECT_EQ(Checks(), 0u);
    EXPECT_TRUE(Links::StoredLinks().empty());
}

// Each refusal has its own text, and showing it consumes the link. The stored link carries three
// potions, so the zero at the end shows that a refusal pays nothing.
TEST_F(DeepLinksTest, RefusalsShowTheInfoPopupAndConsumeTheLink) {
    const struct {
        Status status;
        const char* text;
    } rows[] = {{Status::AlreadyClaimedReward, "Claimed"},
                {Status::LinkReachedMaxAmount, "None left"},
                {Status::Invalid, "Invalid"}};
    Enter("SceneMap");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Store replaces the list, so index 0 below is this row's link.
        Store({Stored("refused", row.status)});
        Links::CheckDeepLinkPopups();
        Frames(1);
        ASSERT_TRUE(manager->IsPopupOpened(PopupType::PopupInfo));
        EXPECT_EQ(InfoText(), row.text);
        EXPECT_TRUE(Links::StoredLinks()[0].Consumed);
        manager->HideAllPopups();
        Frames(1);
    }
    EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
}

TEST_F(DeepLinksTest, AFailedCheckLeavesTheLinkNotSyncedForTheNextPass) {
    // Garbled text, an empty body, an HTTP error and no answer in time must all end the same way:
    // the link stays stored, NotSynced and not consumed, so that it can be checked again.
    const standin::Fault faults[] = {standin::Fault::Garbled, standin::Fault::EmptyBody, standin::Fault::HttpError,
                                     standin::Fault::Timeout};
    backend.SetHoldTime(std::chrono::milliseconds(3000));
    // The client gives up after a second, well before the held answer.
    KDBWebService::SetTransport([](const KDBWebService::Request& request, KDBWebService::RequestDone done) {
        // The request comes in as const, so a copy gets the shorter limit and is sent on.
        KDBWebService::Request shortened = request;
        shortened.limitTime = 1;
        KDBWebService::SendOverHttp(shortened, std::move(done));
    });
    Enter("SceneMap");
    size_t checks = 0;
    for (standin::Fault fault : faults) {
        SCOPED_TRACE(standin::FaultName(fault));
        Links::ResetForTests();
        // Every round uses the id gift-1, and an id that is already stored is not checked again,
        // so the list is emptied first.
        KPlayerPrefs::SetDeepLinksData("");
        backend.InjectFault("InsertDeepLinkForReward", fault);
        Links::DeserializeUniversalDeepLink(std::string(kGiveLink) + "&fault=" + standin::FaultName(fault));
        // Waits longer than Settled does, since a fault can delay the end of the check.
        ASSERT_TRUE(RunUntilReal([] { return !Links::KDBrewardSyncInProgress; }, 15s));
        std::vector<DeepLinkData> stored = Links::StoredLinks();
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].Status, Status::NotSynced);
        EXPECT_FALSE(stored[0].Consumed);
        EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
        EXPECT_EQ(KPlayer::GetPlayerPotions(), 0);
        // Each round makes two checks, the failed one and its repeat, and the backend's count runs
        // on: the totals are 1 and 2 in the first round and reach 8 after the fourth.
        checks += 1;
        ASSERT_EQ(Checks(), checks);
        // The next pass checks it again; this time the stand-in answers.
        Links::CheckDeepLinkPopups();
        checks += 1;
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Checks(), checks);
        // The repeated check can bring up the reward popup. It is closed here because the next
        // round expects none.
        manager->HideAllPopups();
        Frames(1);
    }
}

TEST_F(DeepLinksTest, NoPassOffTheMapButTheCheckStillRuns) {
    // One link already has its answer and waits for the map; the other still needs its check. Off
    // the map only the second makes progress: one request is sent and no reward popup opens.
    Store({Stored("answered", Status::ShouldGiveReward), Stored("unchecked", Status::NotSynced)});
    Enter("HomescreenScene");
    Links::CheckDeepLinkPopups();
    EXPECT_TRUE(Links::KDBrewardSyncInProgress);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Checks(), 1u);
    Frames(2);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));

    // The level-start popup holds the pass back on the map too.
    Enter("SceneMap");
    manager->ShowPopupNow(PopupType::PopupLevelPlay);
    Links::CheckNextSavedDeepLink();
    Frames(1);
    EXPECT_FALSE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    manager->HideAllPopups();
    Frames(1);

    // One link per pass: the first answered one.
    Links::CheckNextSavedDeepLink();
    Frames(1);
    EXPECT_TRUE(manager->IsPopupOpened(PopupType::PopupDeepLinkReward));
    std::vector<DeepLinkData> stored = Links::StoredLinks();
    ASSERT_EQ(stored.size(), 2u);
    // The stored order decides: the link named answered comes first and is consumed, while the
    // other waits for a later pass.
    EXPECT_TRUE(stored[0].Consumed);
    EXPECT_FALSE(stored[1].Consumed);
}

TEST_F(DeepLinksTest, AnOpenAfterLinkOnTheMapRunsAtOnce) {
    // The message is counted right after the call, with no frame run and no answer awaited. The
    // link is stored as consumed, so the next pass removes it without posting again.
    Enter("SceneMap");
    int chainOffers = 0;
    auto sub = Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowChainOfferMessage>(
        [&](const auto&) { ++chainOffers; });
    Links::DeserializeUniversalDeepLink(
        "https://x.example/?deeplinkid=o1&deeplinktype=openaftertype&openafterparam=chain_offer");
    EXPECT_EQ(chainOffers, 1);
    ASSERT_EQ(Links::StoredLinks().size(), 1u);
    EXPECT_TRUE(Links::StoredLinks()[0].Consumed);
    Links::CheckDeepLinkPopups();
    EXPECT_TRUE(Links::StoredLinks().empty());
    EXPECT_EQ(chainOffers, 1);
}

TEST_F(DeepLinksTest, AnUnreadableStoredListCountsAsEmpty) {
    KPlayerPrefs::SetDeepLinksData("{not json");
    EXPECT_TRUE(Links::StoredLinks().empty());
    // Saving replaces the unreadable text: afterwards the list holds just the new link.
    Links::SaveUpdateLinkData(Stored("new", Status::NotSynced), false);
    ASSERT_EQ(Links::StoredLinks().size(), 1u);
    EXPECT_EQ(Links::StoredLinks()[0].DeepLinkID, "new");
}

TEST_F(DeepLinksTest, OpenAfterTargets) {
    // The seven subscriptions share one counter, so the seven targets below must bring it to 7.
    int posted = 0;
    std::vector<CustomEventSystem::Subscription> subs;
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowChainOfferMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowPickYourOfferMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowSuperSaleOfferMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowDecoyOfferMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowLimitedOfferMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowAlchemistMessage>([&](const auto&) { ++posted; }));
    subs.push_back(Notifier::Instance().Subscribe<CustomEventSystem::DeepLinkShowArcaneOfferMessage>([&](const auto&) { ++posted; }));
    for (const char* target : {"chain_offer", "pick_your_offer", "super_sale_offer", "decoy_offer", "limited_offer",
                               "alchemist", "arcane_offer"})
        Links::ExecuteOpenAfter(target);
    EXPECT_EQ(posted, 7);
    // Targets are matched exactly, case included: Chain_Offer with capitals posts nothing, and
    // neither does an empty or unknown target.
    for (const char* target : {"", "Chain_Offer", "shop"}) Links::ExecuteOpenAfter(target);
    EXPECT_EQ(posted, 7);

    // Each refused row differs from an accepted one in a single value: 10 levels instead of 100,
    // no stored arena, or the other canDie. A record with canDie true opens only the arena and one
    // with false only the marble challenge. The spelling challange is the target text that is
    // matched, so it must stay.
    const struct {
        const char* name;
        int32_t levels;
        bool storeArena, canDie;
        const char* target;
        PopupType popup;
        bool opened;
    } arena[] = {
        {"arena", 100, true, true, "arena", PopupType::PopupArena, true},
        {"arena below its level", 10, true, true, "arena", PopupType::PopupArena, false},
        {"arena without data", 100, false, true, "arena", PopupType::PopupArena, false},
        {"arena for a challenge", 100, true, false, "arena", PopupType::PopupArena, false},
        {"challenge", 100, true, false, "challange", PopupType::PopupMarbleChallenge, true},
        {"challenge for an arena", 100, true, true, "challange", PopupType::PopupMarbleChallenge, false},
    };
    for (const auto& row : arena) {
        SCOPED_TRACE(row.name);
        CompleteLevels(row.levels);
        KArenaData data;
        data.version = 1;
        data.time = 600;
        // The arena runs from a day ago to a day ahead, so it is current whatever the time
        // provider's date is.
        data.start = TimeProvider::Current().Now() - engine::TimeSpan::FromDays(1);
        data.end = TimeProvider::Current().Now() + engine::TimeSpan::FromDays(1);
        data.canDie = row.canDie;
        KPlayerPrefs::SetArenaData(row.storeArena ? engine::JsonRecord::ToText(data) : "");
        Links::ExecuteOpenAfter(row.target);
        Frames(1);
        EXPECT_EQ(manager->IsPopupOpened(row.popup), row.opened);
        manager->HideAllPopups();
        Frames(1);
    }
}

// ---- The listener ----

TEST_F(DeepLinksTest, TheListenerWaitsForLoadingAndTakesOneLinkAtATime) {
    // The raw pointer is taken before the move, because the installed reception is then owned
    // elsewhere and the test still sends links through it.
    auto fake = std::make_unique<platform::FakeDeepLinkReception>();
    platform::FakeDeepLinkReception* reception = fake.get();
    platform::InstallDeepLinkReception(std::move(fake));
    UniversalDeepLinkListener* listener = UniversalDeepLinkListener::Create();
    // Gives the listener a frame to start before its handler is looked for.
    Frames(1);
    ASSERT_TRUE(reception->HasActivationHandler());

    // Two links arrive while loading is unfinished. The first is held and the second is dropped,
    // not queued, which is why the sale flag is still false after the first has been handled.
    reception->Activate("https://x.example/?deeplinkid=a&deeplinktype=linkpartappk&linkparttype=shop");
    reception->Activate("https://x.example/?deeplinkid=b&deeplinktype=linkpartappk&linkparttype=supersale");
    Frames(5);
    EXPECT_TRUE(listener->IsHandlingLink());
    EXPECT_FALSE(Links::LinkPartShopShow);

    // Setting this flag releases the held link, which is then handled within the next two frames.
    UniversalDeepLinkListener::LoadingGameFinished = true;
    Frames(2);
    EXPECT_TRUE(Links::LinkPartShopShow);
    EXPECT_FALSE(Links::LinkPartSuperSaleShow);
    EXPECT_FALSE(listener->IsHandlingLink());

    // A link that fails is dropped and the next one is taken.
    reception->Activate("https://x.example/?deeplinkid=c&deeplinkid=c");
    Frames(2);
    reception->Activate("https://x.example/?deeplinkid=d&deeplinktype=linkpartappk&linkparttype=supersale");
    Frames(2);
    EXPECT_TRUE(Links::LinkPartSuperSaleShow);

    // Deactivating the listener must remove its handler, so that the reception no longer calls
    // into it.
    listener->gameObject().SetActive(false);
    EXPECT_FALSE(reception->HasActivationHandler());
}

}  // namespace
