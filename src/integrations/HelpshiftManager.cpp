/*
 * Runs the support SDK for the player: OnAwake installs it, registers the event listener and asks
 * for the unread count, and the other methods then talk to the same service object. The count does
 * not come back as a return value but as an event, which ApplyEvent reads with ReadCount, stores
 * in NoOfMessages and announces through msgsReceived. Sign-in is a routine that waits for the
 * SDK's task.
 */
#include "integrations/HelpshiftManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "engine/Log.h"
#include "foundation/DeviceInfo.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "gameplay/LevelType.h"
#include "integrations/HelpshiftEventsListener.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "player/UserOriginalId.h"
#include "player/UserUniqueId.h"

using platform::SupportData;

namespace {

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 4.99f becomes "4.99". It adds no terminating zero, hence the string built from two pointers.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

SupportData Field(const char* type, std::string value) {
    return {{"type", type}, {"value", std::move(value)}};
}

}  // namespace

void HelpshiftManager::OnAwake() {
    platform::ISupportService& sdk = platform::SupportService();
    sdk.Install(std::string(KGameSettings::helpshiftAppId), std::string(KGameSettings::helpshiftDomain),
                {{"enableLogging", true}});
    // The listener gets a handle, not a pointer, so an event that arrives after the manager is
    // gone finds nothing and is dropped.
    sdk.SetHelpshiftEventsListener(std::make_shared<HelpshiftEventsListener>(handle<HelpshiftManager>()));
    RequestUnreadCount();
}

engine::Routine HelpshiftManager::ILogin() {
    // Shared with the callback, which keeps its own reference. If the callback stores nothing, the
    // optional stays empty and the device id is used.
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
    co_await LoginWith(KPlayer::deviceID());
}

// The id is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's string.
engine::Routine HelpshiftManager::LoginWith(std::string userId) {
    engine::Task<void> login = platform::SupportService().Login({{"userId", userId}});
    auto answered = [login] { return login.IsDone(); };
    co_await engine::WaitUntil(answered);
    // A failed sign-in is only logged, and loggedInAs keeps its former value.
    if (login.IsSuccessful()) {
        loggedInAs = userId;
    } else {
        engine::Log::Info("The customer-support sign-in did not go through: " + login.ErrorMessage());
    }
}

void HelpshiftManager::Logout() {
    platform::SupportService().Logout();
}

SupportData HelpshiftManager::FAQConfig() {
    const int32_t level = KMetaData::CurrentLevel();
    SupportData fields = SupportData::object();
    fields["total_spendings"] = Field("number", FloatText(KPlayerPrefs::GetTotalMoneySpentInUSD()));
    fields["current_level"] = Field("number", std::to_string(level));
    fields["level_type"] =
        Field("dropdown", level == 0 ? "NONE" : LevelTypeName(KMetaData::GetLevelType(level)));
    fields["fb_id"] = Field("number", KPlayer::myFBUser.fbID);
    fields["device_id"] = Field("singleline", DeviceInfo::GetDeviceID());
    fields["analytics_id"] = UserOriginalId::Get();
    fields["playereditor_id"] = KPlayer::GetPlayerID();
    return {{"customIssueFields", std::move(fields)}};
}

void HelpshiftManager::ShowFAQs() {
    // The manager installs the SDK when it wakes, so the screen opens on an installed SDK.
    if (!Instance()) return;
    platform::SupportService().ShowFAQs(FAQConfig());
}

void HelpshiftManager::RequestUnreadCount() {
    platform::SupportService().RequestUnreadMessageCount(true);
}

void HelpshiftManager::RegisterPushToken(const std::string& token) {
    platform::SupportService().RegisterPushToken(token);
}

void HelpshiftManager::HandlePush(const SupportData& data) {
    platform::SupportService().HandlePush(data);
}

// Narrows a number or text to int32_t without wrapping or rounding: 3, 3.0 and " +3 " all give 3,
// while 3.5, 2147483648, "3x" and true give nothing.
std::optional<int32_t> HelpshiftManager::ReadCount(const SupportData& count) {
    if (count.is_number_integer()) {
        // is_number_integer is true for unsigned values too. They are read as uint64_t because one
        // above the int64_t range would come out negative below.
        if (count.is_number_unsigned()) {
            const auto value = count.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return static_cast<int32_t>(value);
        }
        const auto value = count.get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (count.is_number_float()) {
        const double value = count.get<double>();
        // The range is tested before the cast, since converting a double that int32_t cannot hold
        // is undefined behaviour.
        if (!std::isfinite(value) || value != std::trunc(value) ||
            value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    if (count.is_string()) {
        const std::string& text = count.get_ref<const std::string&>();
        int32_t value = 0;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Surrounding blanks and a plus sign read as a number does.
        while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
        while (last != first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
        // from_chars takes a minus sign but no plus, so the plus is skipped by hand, and only
        // before a digit: "+-5" must stay invalid.
        if (first != last && *first == '+' && last - first > 1 &&
            std::isdigit(static_cast<unsigned char>(first[1])))
            ++first;
        auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || first == last) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

void HelpshiftManager::ApplyEvent(const std::string& eventName, const SupportData& eventData) {
    if (!eventData.is_object()) return;
    if (eventName == "widgetToggle") {
        // The flag's value is not looked at: showing and hiding the widget both ask for a new
        // count, which arrives as the other event.
        if (eventData.contains("visible")) RequestUnreadCount();
    } else if (eventName == "receivedUnreadMessageCount") {
        auto count = eventData.find("count");
        if (count == eventData.end()) return;
        std::optional<int32_t> read = ReadCount(*count);
        if (!read) {
            engine::Log::Warning("The support service's unread count is not a whole number: " +
                                 count->dump());
            return;
        }
        // Stored before the listeners run, because HelpshiftNotif reads NoOfMessages from inside
        // its callback.
        NoOfMessages = *read;
        msgsReceived.Invoke();
    }
}
