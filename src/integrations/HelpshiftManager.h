#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "platform/SupportService.h"
#include "player/ListenerList.h"

// The customer-support integration: installs the support SDK, signs the player in, opens the FAQ
// with the fields that identify the player, and keeps the unread-message count.
class HelpshiftManager : public PersistentMonoSingleton<HelpshiftManager>,
                         public ISelfInstantiatingMonoSingleton {
public:
    // For the conversation screen's visibility; nothing raises it yet.
    static inline ListenerList<bool> chatVisible;
    // A new unread-message count has arrived (NoOfMessages).
    static inline ListenerList<> msgsReceived;

    // The last unread-message count.
    int32_t NoOfMessages = 0;

    // Asks the backend for the player's unique user id and signs in with it; without one, signs
    // in with the device id. Ends once the SDK has answered, whatever it answered.
    engine::Routine ILogin();
    // Signs in with the device id.
    engine::Routine Login();
    void Logout();
    // The FAQ screen with the player's custom issue fields (the phone builds have one).
    static void ShowFAQs();
    // What the FAQ screen is opened with: {"customIssueFields": ...} in the support team's order.
    static platform::SupportData FAQConfig();
    // Asks the SDK for the count, fetched from the service's server.
    void RequestUnreadCount();

    // From the push hooks: the device's push token, and a push message of the support service.
    static void RegisterPushToken(const std::string& token);
    static void HandlePush(const platform::SupportData& data);

    // An SDK event, taken over by the main thread.
    void ApplyEvent(const std::string& eventName, const platform::SupportData& eventData);
    // A "count" as a whole number; nothing for any other value.
    static std::optional<int32_t> ReadCount(const platform::SupportData& count);

    // The id of the last sign-in the SDK accepted; empty before.
    std::string loggedInAs;

protected:
    void OnAwake() override;

private:
    engine::Routine LoginWith(std::string userId);
};
