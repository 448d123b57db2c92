#include "platform/SupportService.h"

#include "engine/Log.h"

namespace platform {

void DesktopSupportService::ShowFAQs(const SupportData& config) {
    // The fields identify the player to the support team; only their names go to the log.
    std::string names;
    if (auto fields = config.find("customIssueFields"); fields != config.end() && fields->is_object())
        for (const auto& field : fields->items()) names += (names.empty() ? "" : ", ") + field.key();
    engine::Log::Info("The desktop has no support FAQ screen (fields: " + names + ")");
}

void DesktopSupportService::RequestUnreadMessageCount(bool) {
    if (listener_) listener_->HandleHelpshiftEvent("receivedUnreadMessageCount", {{"count", 0}});
}

}  // namespace platform
