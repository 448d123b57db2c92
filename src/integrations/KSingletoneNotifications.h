#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "foundation/PersistentMonoSingleton.h"
#include "platform/PushMessaging.h"

// The older local-notification scheduler: at every focus loss it rebuilds its reminders of the
// makeover, the star and charmed chests and the ranking event; at every focus gain it cancels
// everything and decides whether a new session begins. It also hands the push service's token and
// the support service's push messages to the support SDK.
class KSingletoneNotifications : public PersistentMonoSingleton<KSingletoneNotifications> {
public:
    // The manager placed in the first scene; none before it exists.
    static KSingletoneNotifications* instance() { return Instance(); }

    // Set at the first start of an installation, so notifications treat the session as the first.
    bool firstTimeOpenning = false;
    // The arena scene was left (its notifications read it).
    bool arenaExit = false;
    // First passes of levels 43 and 27, which have notifications of their own. Process-wide, so
    // a win before the manager exists is not lost.
    static inline bool levelPassedFirstTime43 = false;
    static inline bool levelPassedFirstTime27 = false;

    // A reminder due between 01:00 and 08:00 is moved this much later.
    static constexpr int64_t kSnoozeSeconds = 25200;
    // The support service's marker on its own push messages.
    static constexpr const char* kSupportPushOrigin = "helpshift";

    // The moment of the last focus loss (local).
    engine::DateTime whenPlayerLeft = engine::DateTime::MinValue;

    void OnApplicationFocus(bool focused) override;

    // The focus-loss work: cancels everything, then schedules every reminder that applies now.
    void CreateAllNotifications();
    void TriggerNotifications() { CreateAllNotifications(); }
    void ClearAllNotifications();
    void SetMakeoverNotification();
    void SetJewelNotifications();
    // Nothing in the game calls it yet.
    void SetSpellChase();
    // The ranking event's key prefix, by the game's seasonal skin.
    static std::string GetRELocalizationPrefix();

    // Each true argument sets its latch; a false one leaves it. `initialized`: the mobile
    // backend's services are ready; `shouldPrompt`: start-up has passed the tracking-permission
    // step. With both set, the token and message handlers join the push service.
    void RegisterForPushNotification(bool initialized, bool shouldPrompt);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);

    bool initialized() const { return initialized_; }
    bool shouldPrompt() const { return shouldPrompt_; }
    bool subscribed() const { return subscribed_; }

    // The text of base + a number drawn from the language's range; a missing key shows as itself.
    static std::string GetNotificationText(const std::string& notificationBase, int minEnglish,
                                           int maxEnglish, int minOther, int maxOther);
    // Seconds to wait, moved by kSnoozeSeconds when that moment (local) falls strictly between
    // 01:00 and 08:00.
    static int64_t SnoozeTime(int64_t secondsToWait);
    // The id of a makeover reminder: a stable hash of its literal ("makeover_2" ...).
    static int MakeoverId(std::string_view literal);
    // Whole seconds from `from` to `target`, truncated toward zero.
    static int64_t SecondsBetween(engine::DateTime from, engine::DateTime target);

private:
    void Subscribe();
    void SetNewSession();
    void SetChestNotifications(bool starChest);
    // Hands one reminder to the wrapper; a delay that is not ahead or does not fit is dropped.
    static void Deliver(const std::string& text, int64_t secondsToWait, const std::string& title, int id);
    static std::string Title();
    void SetUpNotification(const std::string& notificationBase, int64_t seconds, int id, int minEnglish,
                           int maxEnglish, int minOther, int maxOther);
    void CheckNotificationTrigger(bool isConditionMet, const std::string& title,
                                  const std::string& notifLocalization, int64_t snoozeTime, int id);
    void CustomSpellChaseRandom(const std::string& notificationBase1, const std::string& notificationBase2,
                                int64_t seconds, int id);

    bool initialized_ = false;
    bool shouldPrompt_ = false;
    bool subscribed_ = false;
};
