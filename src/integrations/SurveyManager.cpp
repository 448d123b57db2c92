#include "integrations/SurveyManager.h"

#include "engine/JsonRecord.h"
#include "foundation/TimeProvider.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

void SurveyConfigData::Init(const std::string& data) {
    auto parsed = engine::JsonRecord::Parse<SurveyConfigData>(data);
    if (!parsed) {
        KDebug::LogError("Survey config serialization failed: " + parsed.error());
        return;
    }
    auto stored = KPlayerPrefs::GetCollectableData<SurveyConfigData>(SurveyManager::localConfKey);
    if (stored && stored->Version == parsed->Version) return;
    *this = *parsed;
    KPlayerPrefs::SetCollectableData(SurveyManager::localConfKey, *this);
    SurveyManager::CheckResetSurvey();
}

SurveyConfigData& SurveyManager::Config() {
    if (!config_) config_ = KPlayerPrefs::GetCollectableData<SurveyConfigData>(localConfKey).value_or(SurveyConfigData{});
    return *config_;
}

SurveyManager::SurveyData& SurveyManager::LocalData() {
    if (!localData_) localData_ = KPlayerPrefs::GetCollectableData<SurveyData>(localPrefsKey).value_or(SurveyData{});
    return *localData_;
}

void SurveyManager::SurveyData::Save() const {
    KPlayerPrefs::SetCollectableData(localPrefsKey, *this);
}

void SurveyManager::CheckResetSurvey() {
    SurveyData& progress = LocalData();
    const int32_t version = Config().Version;
    if (progress.Version == version) return;
    progress.RewardStatus = SurveyRemoteStatus::Failed;
    progress.LocalStartDate = TimeProvider::Current().UtcNow();
    progress.Version = version;
    progress.Save();
}

void SurveyManager::ResetForTests() {
    config_.reset();
    localData_.reset();
}
