/*
 * Rebuilds a set of local reminders whenever the application loses focus and cancels them when
 * focus returns, so they show only while the player is away. The schedule methods read the state
 * of the makeover, chests, ranking event and stickers, turn a target moment into seconds with
 * SecondsBetween, move it out of the night with SnoozeTime and pass it through SetUpNotification
 * or CheckNotificationTrigger to Deliver. Reminder ids are fixed numbers or hashes, so a new
 * reminder needs an id not used elsewhere here. Separately, two start-up conditions gate a single
 * subscription to the push service, whose token and support messages go to HelpshiftManager.
 */
#include "integrations/KSingletoneNotifications.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "events/chests/CharmedChest.h"
#include "events/chests/StarChest.h"
#include "events/skins/PlayerSkinData.h"
#include "events/stickers/KStickers.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"
#include "gameplay/KMetaData.h"
#include "integrations/HelpshiftManager.h"
#include "integrations/KLocalNotificationManager.h"
#include "liveops/LiveOpsService.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "ranking/KReCore.h"
#include "ranking/RuneRace.h"
#include "shell/KDebug.h"
#include "shell/startup/KSceneLoading.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

DateTime LocalNow() {
    return TimeProvider::Current().Now();
}
DateTime UtcNow() {
    return TimeProvider::Current().UtcNow();
}

const std::vector<std::string> kSkinItems = {"zttest_0", "zttest_1", "zttest_2"};
const std::vector<std::string> kSkinSetItems = {"zttest_01", "zttest_02"};

}  // namespace

// The hash is cut to 32 bits and then taken as signed, so an id can be negative. Changing a
// literal changes the id.
int KSingletoneNotifications::MakeoverId(std::string_view literal) {
    return static_cast<int>(static_cast<uint32_t>(engine::Random::HashText(literal)));
}

// On focus gain the gap is measured against the moment stored by the previous loss, so
// whenPlayerLeft must be written on every loss and left alone on gain.
void KSingletoneNotifications::OnApplicationFocus(bool focused) {
    if (focused) {
        ClearAllNotifications();
        SetNewSession();
        return;
    }
    CreateAllNotifications();
    whenPlayerLeft = LocalNow();
}

// The gap must be strictly longer than the timeout. Before the first focus loss whenPlayerLeft is
// still MinValue, so the gap spans centuries and a session starts.
void KSingletoneNotifications::SetNewSession() {
    if (SecondsBetween(whenPlayerLeft, LocalNow()) > KGameSettings::sessionTimeOut)
        KPlayer::StartNewSession();
}

void KSingletoneNotifications::ClearAllNotifications() {
    LocalNotification::KLocalNotificationManager::CancelAllNotification();
}

// Clearing first lets this run repeatedly, as TriggerNotifications allows, without old reminders
// surviving whose condition no longer holds.
void KSingletoneNotifications::CreateAllNotifications() {
    ClearAllNotifications();
    SetMakeoverNotification();
    SetChestNotifications(true);
    SetJewelNotifications();
    SetChestNotifications(false);
}

// ---- Delivery ----

int64_t KSingletoneNotifications::SecondsBetween(DateTime from, DateTime target) {
    // Ticks fit 64 bits for any two representable moments; division truncates toward zero.
    return (target.Ticks() - from.Ticks()) / TimeSpan::TicksPerSecond;
}

// The wait is judged by the local time of day at which it would end. At 20:00 a wait of 21600 s
// ends at 02:00, so 25200 s are added and it ends at 09:00. A wait ending at exactly 01:00 or
// 08:00 is returned unchanged.
int64_t KSingletoneNotifications::SnoozeTime(int64_t secondsToWait) {
    const DateTime now = LocalNow();
    // Far beyond either end of the calendar nothing is moved; Add clamps, so ask first.
    const int64_t limit = (DateTime::MaxValue.Ticks() - now.Ticks()) / TimeSpan::TicksPerSecond;
    // The most negative wait that still lands on the calendar: the whole seconds from now back to
    // tick zero.
    const int64_t floor = -now.Ticks() / TimeSpan::TicksPerSecond;
    if (secondsToWait > limit || secondsToWait < floor) return secondsToWait;
    // The range check above also keeps this multiplication within 64 bits, so it has to stay
    // before it.
    const TimeSpan timeOfDay = now.AddTicks(secondsToWait * TimeSpan::TicksPerSecond).TimeOfDay();
    if (timeOfDay > TimeSpan::FromHours(1) && timeOfDay < TimeSpan::FromHours(8))
        return secondsToWait + kSnoozeSeconds;
    return secondsToWait;
}

// Variants are numbered per language group: with 1, 6, 1, 2 an English player gets a key ending in
// 1 to 6, any other language one ending in 1 or 2. Each number in the range needs a key in the
// localization.
std::string KSingletoneNotifications::GetNotificationText(const std::string& notificationBase, int minEnglish,
                                                          int maxEnglish, int minOther, int maxOther) {
    const bool english = KLocalization::activeLanguage() == "EN";
    const int low = english ? minEnglish : minOther;
    const int high = english ? maxEnglish : maxOther;
    engine::Random random;
    const int number = random.Next(low, high + 1);
    return KLocalization::Get(notificationBase + std::to_string(number));
}

// The title is the entry at index 5, so the list needs at least six; with a shorter one reminders
// go out with an empty title.
std::string KSingletoneNotifications::Title() {
    const auto& titles = KGameSettings::notificationTitles();
    return titles.size() > 5 ? KLocalization::Get(titles[5]) : std::string();
}

void KSingletoneNotifications::Deliver(const std::string& text, int64_t secondsToWait,
                                       const std::string& title, int id) {
    using LocalNotification::KLocalNotificationManager;
    // A delay that is not ahead, or too far ahead for the wrapper, is dropped.
    if (std::optional<int> delay = KLocalNotificationManager::ToWrapperDelay(secondsToWait))
        KLocalNotificationManager::SetNotification(text, *delay, title, id);
}

// The text is drawn when the reminder is scheduled, not when it appears, so its language is the
// one active at focus loss.
void KSingletoneNotifications::SetUpNotification(const std::string& notificationBase, int64_t seconds, int id,
                                                 int minEnglish, int maxEnglish, int minOther, int maxOther) {
    Deliver(GetNotificationText(notificationBase, minEnglish, maxEnglish, minOther, maxOther), seconds,
            Title(), id);
}

// Takes a complete localization key, unlike SetUpNotification, which appends a drawn number.
// Callers compute the delay before the condition is tested, so it must be computable even when the
// condition is false.
void KSingletoneNotifications::CheckNotificationTrigger(bool isConditionMet, const std::string& title,
                                                        const std::string& notifLocalization,
                                                        int64_t snoozeTime, int id) {
    if (isConditionMet) Deliver(KLocalization::Get(notifLocalization), snoozeTime, title, id);
}

void KSingletoneNotifications::CustomSpellChaseRandom(const std::string& notificationBase1,
                                                      const std::string& notificationBase2, int64_t seconds,
                                                      int id) {
    engine::Random random;
    // An even draw from 0 to 7 exceeds 5 about two times in seven. The second base has two English
    // texts and the first five, so each English text comes up about one time in seven. Changing a
    // variant count means changing 7.0 and 5.0 too.
    const double draw = random.NextDouble() * 7.0;
    if (draw > 5.0)
        SetUpNotification(notificationBase2, seconds, id, 1, 2, 1, 1);
    else
        SetUpNotification(notificationBase1, seconds, id, 1, 5, 1, 1);
}

// ---- The schedules ----

void KSingletoneNotifications::SetChestNotifications(bool starChest) {
    const DateTime now = LocalNow();
    if (starChest) {
        StarChest& chest = StarChest::Instance();
        const std::optional<SCData> record = chest.GetEventData();
        if (!record) return;
        // The start is announced only while it lies ahead and the player already meets the star
        // requirement.
        if (record->startTime > now && !StarChest::NotEnoughStarsToStartEvent(record->numberOfStarsNeeded))
            SetUpNotification("notif_star_chest_start_", SnoozeTime(SecondsBetween(now, record->startTime)),
                              11, 1, 6, 1, 2);
        // The reminder falls timeBeforeEndNotification ahead of the end: with an end at 18:00 and
        // a lead of two hours it is due at 16:00, before snoozing. A player who has collected
        // enough stars gets none.
        if (chest.IsActive() && record->starsCollected < record->numberOfStarsNeeded)
            SetUpNotification(
                "notif_star_chest_end_",
                SnoozeTime(SecondsBetween(now, record->endTime - record->timeBeforeEndNotification)), 12, 1,
                4, 1, 1);
        return;
    }
    // The charmed chest follows the same two rules with passed levels in place of stars, under ids
    // 13 and 14.
    CharmedChest& chest = CharmedChest::Instance();
    const std::optional<CCData> record = chest.GetEventData();
    if (!record) return;
    if (record->startTime > now &&
        !CharmedChest::NotEnoughLevelsToStartEvent(record->numberOfPassedLevelsNeeded))
        SetUpNotification("notif_charmed_chest_start_", SnoozeTime(SecondsBetween(now, record->startTime)),
                          13, 1, 4, 1, 1);
    if (chest.IsActive() && record->levelsPassed < record->numberOfPassedLevelsNeeded)
        SetUpNotification(
            "notif_charmed_chest_end_",
            SnoozeTime(SecondsBetween(now, record->endTime - record->timeBeforeEndNotification)), 14, 1, 4, 1,
            1);
}

// The prefix is the stem of every key built in SetJewelNotifications, so a new one needs texts for
// the groups 1, 3, 4, 5 and 6. Skins not listed share the winter prefix.
std::string KSingletoneNotifications::GetRELocalizationPrefix() {
    using Skin = KSpecialSkinEdition::SkinType;
    switch (KGameSettings::Skin) {
        case Skin::HALLOWEEN:
            return "notif_hw";
        case Skin::SUMMER:
            return "notif_summer_carnival";
        case Skin::WINTER:
            return "notif_jewel_carnival";
        case Skin::VALENTINES:
            return "notif_valentines";
        case Skin::EASTER:
            return "notif_eggs";
        default:
            return "notif_jewel_carnival";
    }
}

void KSingletoneNotifications::SetJewelNotifications() {
    // The copied pointer keeps the event alive for the whole method, even if KPlayer replaces it
    // meanwhile.
    const std::shared_ptr<KReCore> event = KPlayer::RankingEvent;
    // The rune race is the kind named MedalRace.
    if (!event || event->Type == KReType::ScavangerHunt || event->Type == KReType::MedalRace ||
        dynamic_cast<const RuneRace*>(event.get()))
        return;
    using State = KReCore::KReState;
    const std::string prefix = GetRELocalizationPrefix();
    // Event dates are compared in UTC, while SnoozeTime works in local time. The two mix correctly
    // because only a number of seconds passes between them.
    const DateTime now = UtcNow();
    const DateTime start = event->DateStart;
    const DateTime end = event->DateEnd;
    const bool ranking = event->State == State::Rankings;
    const auto in = [&](const DateTime& target) { return SnoozeTime(SecondsBetween(now, target)); };
    // A given hour of the current UTC day, marked as UTC because Date alone need not carry the
    // kind on to the sum.
    const auto atUtc = [&](int hour) {
        return DateTime::SpecifyKind(now.Date(), engine::DateTimeKind::Utc) + TimeSpan::FromHours(hour);
    };
    const std::string first = prefix + "_1_";
    const std::string third = prefix + "_3_";

    if (now < start && event->State == State::Unavailable)
        SetUpNotification(first, in(start), 31, 1, 8, 1, 1);
    if (ranking && now + TimeSpan::FromDays(2) < end)
        SetUpNotification(first, in(now + TimeSpan::FromDays(1)), 32, 1, 8, 1, 1);
    // With more than three days left, two further reminders aim at 11:00 and 19:00 UTC of the
    // current day.
    if (ranking && now + TimeSpan::FromDays(3) < end) {
        SetUpNotification(first, in(atUtc(11)), 33, 1, 8, 1, 1);
        SetUpNotification(first, in(atUtc(19)), 34, 1, 8, 1, 1);
    }
    if (ranking && now + TimeSpan::FromDays(1) < end)
        SetUpNotification(third, in(now + TimeSpan::FromDays(1)), 35, 1, 5, 1, 1);
    // The last call comes three hours before the end, and only if that moment is still ahead.
    if (ranking && now + TimeSpan::FromHours(3) < end)
        SetUpNotification(third, in(end - TimeSpan::FromHours(3)), 36, 1, 5, 1, 1);

    // Reminders from here on follow the end of the event, so they apply only while it ranks or its
    // results are being calculated. An event that has not started stops here.
    if (!ranking && event->State != State::CalculatingRankings) return;
    // Days 1 to 3 after the end take ids 37 to 39, and the next loop continues with 40 and 41 for
    // days 4 and 5. The ids derive from the day, so widening a loop runs into the next id, 42.
    for (int day = 1; day <= 3; ++day)
        SetUpNotification(prefix + "_4_", in(end + TimeSpan::FromDays(day)), 36 + day, 1, 2, 1, 1);
    // Under the Halloween prefix, languages other than English end after day 3.
    if (prefix == "notif_hw" && KLocalization::activeLanguage() != "EN") return;
    for (int day = 4; day <= 5; ++day)
        SetUpNotification(prefix + "_5_", in(end + TimeSpan::FromDays(day)), 36 + day, 1, 2, 1, 1);
    Deliver(KLocalization::Get(prefix + "_6_1"), in(end + TimeSpan::FromDays(6)), Title(), 42);
}

void KSingletoneNotifications::SetMakeoverNotification() {
    LiveOpsService* registry = LiveOpsService::Instance();
    // Without a service instance the event is null and the next check returns.
    const std::shared_ptr<LioraMakeover> event = registry ? registry->LioraMakeover_ : nullptr;
    if (!event || !event->isActive || event->SkinOffer != "ice_queen") return;
    const DateTime now = LocalNow();
    const DateTime a = event->activationStartTime;
    const std::string title = KLocalization::Get("liora_makeover");
    const bool ownsItem = PlayerSkinData::IsPurchasedAnyItemOf(&kSkinItems);
    const bool ownsSetItem = PlayerSkinData::IsPurchasedAnyItemOf(&kSkinSetItems);
    // One day before the makeover ends: a duration of 240 hours gives 216 hours after activation.
    const DateTime nearEnd = a + TimeSpan::FromHours(static_cast<double>(event->durationHours) - 24.0);
    // The field owned holds the row's ownership condition, which the first row negates: it
    // addresses players who own none of kSkinItems.
    const struct {
        const char* idLiteral;
        bool owned;
        const char* key;
        DateTime target;
    } rows[] = {
        {"makeover_2", !ownsItem, "notif_makeover_1_1", a + TimeSpan::FromDays(1)},
        {"makeover_2", ownsSetItem, "notif_makeover_3_1", a + TimeSpan::FromDays(7)},
        {"makeover_3", ownsItem, "notif_makeover_1_2", a + TimeSpan::FromDays(7)},
        {"makeover_4", ownsSetItem, "notif_makeover_1_3", nearEnd},
        {"makeover_5", ownsItem, "notif_makeover_1_1", nearEnd},
    };
    // Comparing with the target drops rows whose moment has passed: five days after activation the
    // day 1 row is skipped, while the day 7 rows still qualify.
    for (const auto& row : rows)
        CheckNotificationTrigger(row.owned && now < row.target, title, row.key,
                                 SnoozeTime(SecondsBetween(now, row.target)), MakeoverId(row.idLiteral));
}

void KSingletoneNotifications::SetSpellChase() {
    using State = KStickers::State;
    const State state = KStickers::StickersState();
    if (state == State::FinishedFirstGroup || state == State::FinishedSecondGroup) {
        // Once the chest is active the first term is negative, so the sum is the time left:
        // activated two hours ago, it gives the chest's length less 7200 s.
        const int64_t remaining =
            SecondsBetween(UtcNow(), KPlayerPrefs::GetStickersChestActive()) + KStickers::ChestHours * kHour;
        if (remaining > kHour)
            SetUpNotification("notif_spell_chase_4_", SnoozeTime(remaining - kHour), 260, 1, 4, 1, 1);
        const auto livesWait = static_cast<int64_t>(KGameSettings::livesNotificationTime);
        // The lives reminder needs the chest to outlast its delay, at most four lives, and a
        // player who is not in the middle of a level.
        if (remaining > KGameSettings::livesNotificationTime && KPlayer::GetPlayerLives() <= 4 &&
            !KSceneLoading::IsActiveScene("SceneGame"))
            SetUpNotification("notif_spell_chase_3_", SnoozeTime(livesWait), 261, 1, 2, 1, 1);
        return;
    }
    if (state != State::Collecting) return;
    const int32_t current = KMetaData::CurrentLevel();
    // True when scores exist for more than current + 1 levels and the current level is hard. It
    // adds a second reminder after one day to the one after three.
    const bool hardAhead = KPlayer::GetLevelScoresCount() > current + 1 && KMetaData::IslevelHard(current);
    if (KPlayerPrefs::GetStickersCollected() > 3) {
        CustomSpellChaseRandom("notif_spell_chase_1_", "notif_spell_chase_2_", SnoozeTime(3 * kDay), 258);
        if (hardAhead)
            CustomSpellChaseRandom("notif_spell_chase_1_", "notif_spell_chase_2_", SnoozeTime(kDay), 259);
        return;
    }
    SetUpNotification("notif_spell_chase_1_", SnoozeTime(3 * kDay), 256, 1, 5, 1, 1);
    if (hardAhead) SetUpNotification("notif_spell_chase_1_", SnoozeTime(kDay), 257, 1, 5, 1, 1);
}

// ---- Push ----

void KSingletoneNotifications::RegisterForPushNotification(bool initialized, bool shouldPrompt) {
    // The flags only ever turn on, so the two conditions may arrive in separate calls and in
    // either order; the call that completes the pair subscribes.
    if (initialized) initialized_ = true;
    if (shouldPrompt) shouldPrompt_ = true;
    if (initialized_ && shouldPrompt_ && !subscribed_) Subscribe();
}

void KSingletoneNotifications::Subscribe() {
    platform::IPushMessaging& push = platform::PushMessaging();
    // The listeners hold a handle instead of this, and each looks the manager up again before use,
    // since the push service may call after the manager is gone.
    engine::Handle<KSingletoneNotifications> self = handle<KSingletoneNotifications>();
    // A service that refuses listeners must not stop the start-up that called here.
    try {
        push.SubscribeTokenReceived([self](const std::string& token) {
            if (KSingletoneNotifications* manager = self.get()) manager->OnTokenReceived(token);
        });
        push.SubscribeMessageReceived([self](const platform::PushMessage& message) {
            if (KSingletoneNotifications* manager = self.get()) manager->OnMessageReceived(message);
        });
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The push hooks could not join the push service: ") + e.what());
        return;
    }
    // Set only after both listeners joined. After an exception it stays false, so a later
    // RegisterForPushNotification tries again.
    subscribed_ = true;
    // Registration comes after the listeners so that a token delivered at once finds its handler.
    // A failed registration is only logged and leaves subscribed_ true.
    push.Register().ContinueWith([](const engine::Task<std::string>& registered) {
        if (!registered.IsSuccessful())
            engine::Log::Info("Push messages are not available: " + registered.ErrorMessage());
    });
}

void KSingletoneNotifications::OnTokenReceived(const std::string& token) {
    // The token is a credential of the device: never in the log.
    engine::Log::Info("Received a push registration token");
    if (KDebug::isKumbaDebugActive) KPlayerPrefs::SetString(KPlayerPrefs::FB_TOKEN, token);
    HelpshiftManager::RegisterPushToken(token);
}

void KSingletoneNotifications::OnMessageReceived(const platform::PushMessage& message) {
    engine::Log::Info("Received a new message from: " + message.from);
    auto origin = message.data.find("origin");
    // Messages with no origin, or with another one, end here after being logged.
    if (origin == message.data.end() || origin->second != kSupportPushOrigin) return;
    platform::SupportData data = platform::SupportData::object();
    for (const auto& [key, value] : message.data) data[key] = value;
    HelpshiftManager::HandlePush(data);
}
