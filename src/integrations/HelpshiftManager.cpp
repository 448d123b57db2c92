#include "integrations/HelpshiftManager.h"

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "platform/SupportService.h"
#include "player/KPlayer.h"
#include "player/UserUniqueId.h"

engine::Routine HelpshiftManager::ILogin() {
    auto answer = std::make_shared<std::optional<UniqueIdResponse>>();
    auto keep = [answer](const UniqueIdResponse& response) { *answer = response; };
    co_await UserUniqueId::ForceFetch(keep);
    if (*answer && (*answer)->IsSuccess() && !(*answer)->uniqueId().empty()) {
        co_await LoginWith((*answer)->uniqueId());
    } else {
        co_await Login();
    }
}

engine::Routine HelpshiftManager::Login() {
    co_await LoginWith(KPlayer::_deviceID.value_or(DeviceInfo::GetDeviceID()));
}

engine::Routine HelpshiftManager::LoginWith(std::string userId) {
    engine::Task<void> login = platform::SupportService().Login(userId);
    auto answered = [login] { return login.IsDone(); };
    co_await engine::WaitUntil(answered);
    if (login.IsSuccessful()) {
        loggedInAs = userId;
    } else {
        engine::Log::Info("The customer-support login did not go through: " + login.ErrorMessage());
    }
}

void HelpshiftManager::ShowFAQs() { platform::SupportService().ShowFAQs(); }
