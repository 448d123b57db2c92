#pragma once

#include <string>

#include "engine/Handle.h"
#include "platform/SupportService.h"

class HelpshiftManager;

// Receives the support SDK's events, on whatever thread the SDK calls from, and hands each to the
// main thread before anything changes.
class HelpshiftEventsListener : public platform::ISupportEventsListener {
public:
    explicit HelpshiftEventsListener(engine::Handle<HelpshiftManager> manager)
        : manager_(std::move(manager)) {}

    void HandleHelpshiftEvent(const std::string& eventName, const platform::SupportData& eventData) override;
    void AuthenticationFailedForUser(const std::string& /*reason*/) override {}

private:
    engine::Handle<HelpshiftManager> manager_;
};
