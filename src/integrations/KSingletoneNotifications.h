#pragma once

#include <string>

#include "foundation/PersistentMonoSingleton.h"

// The older local-notification scheduler. Only what the foundation needs of it is here so far:
// the first-start flag and the two latches of push registration.
class KSingletoneNotifications : public PersistentMonoSingleton<KSingletoneNotifications> {
public:
    // The manager placed in the first scene; none before it exists.
    static KSingletoneNotifications* instance() { return Instance(); }

    // Set at the first start of an installation, so notifications treat the session as the first.
    bool firstTimeOpenning = false;
    // First passes of levels 43 and 27, which have notifications of their own. Process-wide, so
    // a win before the manager exists is not lost.
    static inline bool levelPassedFirstTime43 = false;
    static inline bool levelPassedFirstTime27 = false;

    // Each true argument sets its latch; a false one leaves it. `initialized`: the mobile
    // backend's services are ready; `shouldPrompt`: start-up has passed the tracking-permission
    // step. With both set, the device registers with the push service once.
    void RegisterForPushNotification(bool initialized, bool shouldPrompt);

    bool initialized() const { return initialized_; }
    bool shouldPrompt() const { return shouldPrompt_; }
    // The push service's token once it has registered the device; empty before or when it
    // failed.
    const std::string& pushToken() const { return pushToken_; }

private:
    void Subscribe();

    bool initialized_ = false;
    bool shouldPrompt_ = false;
    bool subscribed_ = false;
    std::string pushToken_;
};
