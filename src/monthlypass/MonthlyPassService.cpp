#include "monthlypass/MonthlyPassService.h"

#include <stdexcept>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "events/skins/SeasonalSkinService.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/VersionInfo.h"
#include "monthlypass/MonthlyPassDao.h"
#include "player/KPlayerPrefs.h"

namespace MonthlyPass::Logic {

namespace {

// None for an empty text; text that does not read throws.
std::shared_ptr<const MonthlyPassConfig> ReadConfig(const std::string& text, const char* what) {
    if (text.empty()) return nullptr;
    auto parsed = engine::JsonRecord::Parse<MonthlyPassConfig>(text);
    if (!parsed.ok())
        throw std::runtime_error(std::string("Unreadable ") + what + " MonthlyPassConfig: " + parsed.error());
    return std::make_shared<const MonthlyPassConfig>(std::move(parsed).value());
}

}  // namespace

bool MonthlyPassService::Offline() const {
    return !_config || !InternetConnectivity::Check();
}

bool MonthlyPassService::LoadConfig(const std::string& remoteConfigJson) {
    auto stored = ReadConfig(KPlayerPrefs::GetString(KPlayerPrefs::MONTHLY_PASS_CONFIG), "stored");
    auto remote = ReadConfig(remoteConfigJson, "delivered");
    if (remote && VersionInfo::Current().ToInt() >= remote->MinGameVersion &&
        (!stored || stored->Version < remote->Version)) {
        _config = remote;
        KPlayerPrefs::SetString(KPlayerPrefs::MONTHLY_PASS_CONFIG, remoteConfigJson);
    }
    if (!_config && stored) _config = stored;
    return _config != nullptr;
}

void MonthlyPassService::LoadConfigAndInitialize(const std::string& remoteConfigJson) {
    try {
        if (!LoadConfig(remoteConfigJson)) return;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    std::weak_ptr<MonthlyPassService> weak = weak_from_this();
    auto created = MonthlyPassDao::CreateInstance(shared_from_this());
    created.ContinueWith([weak](const engine::Task<std::shared_ptr<MonthlyPassDao>>& task) {
        auto self = weak.lock();
        if (!self || self->_disposed) return;
        if (!task.IsSuccessful()) {
            engine::Log::Warning("The monthly pass store did not answer: " + task.ErrorMessage());
            return;
        }
        if (task.Result()) self->_dao = task.Result();
    });
}

void MonthlyPassService::Dispose() {
    _disposed = true;
    _questService.reset();
}

}  // namespace MonthlyPass::Logic
