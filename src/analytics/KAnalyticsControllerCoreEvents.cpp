// The hub's reports of the core game loop: application and consent, lives and purchases.
#include "analytics/FPSdata.h"
#include "analytics/GoogleAdsEventController.h"
#include "analytics/KAnalyticsAppsFlyer.h"
#include "analytics/KAnalyticsController.h"
#include "player/KPlayer.h"
#include "shop/KShopBundle.h"

// ---- Application, consent and services ----

void KAnalyticsController::EvStartSession() {
    // With no sinks the map is still built, then dropped, so a session started before the privacy
    // policy is accepted is not sent later.
    Dispatch(&KIAnalytics::EvStartSession, DefaultParms());
}

// The three permission reports share one map shape, the defaults plus the status text unchanged;
// only the operation called on the sinks tells them apart.
void KAnalyticsController::EvPrivacyConsent(const std::string& authorizationStatus) {
    AnalyticsParameters map = DefaultParms();
    map.Set("authorizationStatus", authorizationStatus);
    Dispatch(&KIAnalytics::EvPrivacyConsent, map);
}

void KAnalyticsController::EvATTDenied(const std::string& authorizationStatus) {
    AnalyticsParameters map = DefaultParms();
    map.Set("authorizationStatus", authorizationStatus);
    Dispatch(&KIAnalytics::EvATTDenied, map);
}

void KAnalyticsController::EvATTAuthorized(const std::string& authorizationStatus) {
    AnalyticsParameters map = DefaultParms();
    map.Set("authorizationStatus", authorizationStatus);
    Dispatch(&KIAnalytics::EvATTAuthorized, map);
}

void KAnalyticsController::EvFPSCounter(int32_t fps, const std::string& activeScene,
                                        const std::string& platform) {
    // The switch is read on every call, before the map is built, so turning it off takes effect
    // with the next report.
    if (!FPSdata::FPS_on) return;
    // These three keys are the whole map; the default parameters are not added here.
    Dispatch(&KIAnalytics::EvFPSCounter,
             AnalyticsParameters{
                 {"framesPerSecond", fps}, {"activeScene", activeScene}, {"runningPlatform", platform}});
}

void KAnalyticsController::EvRetryButtonClicked(bool reconnected) {
    AnalyticsParameters map = DefaultParms();
    map.Set("reconnected", reconnected);
    Dispatch(&KIAnalytics::EvRetryButtonClicked, map);
}

void KAnalyticsController::EvFacebookLogin(const std::string& fbid, int32_t numberOfFriends) {
    // Sent without the default parameters, so sinks get just the id and the friend count.
    Dispatch(&KIAnalytics::EvFacebookLogin,
             AnalyticsParameters{{"fbid", fbid}, {"numberOfFriends", numberOfFriends}});
}

void KAnalyticsController::EvFirstLevelFail(int32_t level) {
    // Nothing here checks that it is the first failure; each call sends a report, so the caller
    // has to keep it to one.
    Dispatch(&KIAnalytics::EvFirstLevelFail, AnalyticsParameters{{"level", level}});
}

// ---- Lives ----

void KAnalyticsController::EvLivesAccepted(int32_t numberOfLives, const std::string& where) {
    AnalyticsParameters map = DefaultParms();
    map.Set("livesAccepted", numberOfLives).Set("where", where);
    Dispatch(&KIAnalytics::EvLivesAccepted, map);
}

void KAnalyticsController::EvLifeSent(const std::string& where) {
    AnalyticsParameters map = DefaultParms();
    map.Set("where", where);
    Dispatch(&KIAnalytics::EvLifeSent, map);
    // Stands outside the sink loop, so the milestone is triggered even while the sink list is
    // empty.
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UASendLives);
}

void KAnalyticsController::EvSendLife(int32_t amount) {
    // Unlike EvLifeSent, this carries an amount instead of a place and triggers no milestone.
    AnalyticsParameters map = DefaultParms();
    map.Set("amount", amount);
    Dispatch(&KIAnalytics::EvSendLife, map);
}

// ---- Purchases and the shop ----

void KAnalyticsController::EvFirstInAppPurchase(int32_t goldAmount, const std::string& package,
                                                const std::string& openedFrom) {
    AnalyticsParameters map = DefaultParms();
    // "coins" is meant as the balance after the purchase, so the pack must not be credited yet:
    // 500 bought with 120 held gives 620, but crediting first would count the pack twice and give
    // 1120.
    map.Set("openedFrom", openedFrom)
        .Set("package", package)
        .Set("goldAmount", goldAmount)
        .Set("coins", goldAmount + KPlayer::GetPlayerGold(false))
        .Set("segmentation", KPlayer::Segmentation());
    Dispatch(&KIAnalytics::EvFirstInAppPurchase, map);
}

void KAnalyticsController::EvInAppPurchase(int32_t goldAmount, const std::string& package,
                                           const std::string& openedFrom, bool isFirst, float moneySpent,
                                           int32_t iapCount) {
    AnalyticsParameters map = DefaultParms();
    // The segmentation goes out under two keys, "segmentation" and "userSegment", with the same
    // value. "coins" again adds the pack to the gold held, so this too has to run before the gold
    // is credited.
    map.Set("openedFrom", openedFrom)
        .Set("package", package)
        .Set("goldAmount", goldAmount)
        .Set("coins", goldAmount + KPlayer::GetPlayerGold(false))
        .Set("isfirst", AnalyticsParameters::BoolText(isFirst))
        .Set("segmentation", KPlayer::Segmentation())
        .Set("count", iapCount)
        .Set("ltv", moneySpent)
        .Set("userSegment", KPlayer::Segmentation());
    // This loop ends before Dispatch starts, so every supported sink has the new properties before
    // any sink gets the purchase event. The sinks are called directly with the whole map, not
    // through the hub's own SetUserProperties.
    EachSupportedSink([&](KIAnalytics& sink) { sink.SetUserProperties(map); });
    Dispatch(&KIAnalytics::EvInAppPurchase, map);
    GoogleAdsEventController::Trigger(GoogleAdsEvent::UAInAppPurchase);
}

void KAnalyticsController::EvIAPurchase(double revenue, const std::string& type, const std::string& contentID,
                                        const std::string& currency, const std::string& orderID,
                                        const std::string& /*receipt*/, int32_t goldAmount, bool /*isFirst*/,
                                        const std::string& /*receiptSigniture*/,
                                        const std::string& openedFrom, float moneySpent, int32_t iapCount) {
    AnalyticsParameters map = DefaultParms();
    // The revenue is narrowed to float here and in the sink call below, while the attribution call
    // keeps the double. A float holds about seven digits: 16777217 becomes 16777216.
    map.Set("value", static_cast<float>(revenue))
        .Set("currency", currency)
        .Set("gold", goldAmount)
        .Set("arenaMode", GetPlayingMode())
        .Set("segmentation", KPlayer::Segmentation())
        .Set("openedFrom", openedFrom)
        .Set("count", iapCount)
        .Set("ltv", moneySpent);
    // Looked up once by product, whatever the store's currency. A sale of 499 in a local currency
    // with a dollar price of 4.99 reports 499 as the value and 4.99 as "moneySpend".
    const double price = KShopBundle::GetProductPriceUSD(contentID);
    EachSupportedSink([&](KIAnalytics& sink) {
        // The revenue event needs the concrete type, so the name is matched first and the cast
        // confirms it; a sink with that name but another type gives null and skips only this call.
        // The attribution sink then also gets the two general calls below.
        if (sink.GetAnalyticsName() == "AppsFlyer")
            if (auto* attribution = dynamic_cast<KAnalyticsAppsFlyer*>(&sink))
                attribution->AFInAppPurchase(revenue, type, contentID, currency, orderID);
        sink.EvIAPurchase(map, static_cast<float>(revenue), currency);
        sink.IncrementUserProperties("moneySpend", price);
    });
}

void KAnalyticsController::UnverifiedInAppPurchase(double /*revenue*/, const std::string& type,
                                                   const std::string& contentID, const std::string& currency,
                                                   const std::string& orderID) {
    // The map holds just these five keys, without the defaults. "revenue" is in dollars while
    // "currency" is passed on as given, so the two need not belong together.
    Dispatch(&KIAnalytics::UnverifiedInAppPurchase,
             AnalyticsParameters{{"revenue", KShopBundle::GetProductPriceUSD(contentID)},
                                 {"type", type},
                                 {"contentID", contentID},
                                 {"currency", currency},
                                 {"orderID", orderID}});
}

void KAnalyticsController::EvPaymentFailed(const std::string& platform, const std::string& reason,
                                           const std::string& data) {
    AnalyticsParameters map = DefaultParms();
    map.Set("platform", platform)
        .Set("reason", reason)
        .Set("data", data)
        .Set("playerID", KPlayer::GetPlayerID());
    Dispatch(&KIAnalytics::EvPaymentFailed, map);
}

void KAnalyticsController::EvFirstShopOpen(const std::string& openPlacement) {
    // Sends on every call; keeping it to the first opening is up to the caller, as with the first
    // initiated purchase below.
    Dispatch(&KIAnalytics::EvFirstShopOpen, AnalyticsParameters{{"openPlacement", openPlacement}});
}

void KAnalyticsController::EvFirstInitiatedPurchase(const std::string& package) {
    Dispatch(&KIAnalytics::EvFirstInitiatedPurchase, AnalyticsParameters{{"package", package}});
}
