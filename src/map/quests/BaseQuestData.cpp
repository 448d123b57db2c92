/*
 * Reads quest definitions from JSON assets and works out their rewards, progress, texts and bonus
 * time. LoadAll gives each quest its file name, and the text keys and tutorial paths are all built
 * from that name, so renaming an asset also changes which texts and tutorials it finds.
 */
#include "map/quests/BaseQuestData.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/KLocalization.h"
#include "foundation/TimeProvider.h"

// The order of the rewards list matters: the first is the base reward, the second the bonus. A
// missing entry counts as 0.
int32_t BaseQuestData::BaseReward() const {
    return rewards.empty() ? 0 : rewards[0].amount;
}

int32_t BaseQuestData::BonusReward() const {
    return rewards.size() < 2 ? 0 : rewards[1].amount;
}

// Returns a fraction that is not capped: 5 of 10 gives 0.5 and 12 of 10 gives 1.2. A goal of 0 or
// less avoids the division and gives 1 once there is progress.
float BaseQuestData::GetCompletePercentage() const {
    if (completedCount < 1 || requiredCount <= 0) return completedCount < 1 ? 0.0f : 1.0f;
    return static_cast<float>(completedCount) / static_cast<float>(requiredCount);
}

std::string BaseQuestData::GetKeyFromName() const {
    return GetKeyFromName(name);
}

std::string BaseQuestData::GetKeyFromName(const std::string& assetName) {
    std::string key;
    key.reserve(assetName.size() + 4);
    for (size_t i = 0; i < assetName.size(); ++i) {
        const auto c = static_cast<unsigned char>(assetName[i]);
        // A run of capitals stays together, so "TNTQuest" becomes "tntquest". A digit counts as a
        // non-capital: "Level2Up" becomes "level2_up".
        if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(assetName[i - 1]))) key += '_';
        key += static_cast<char>(std::tolower(c));
    }
    return key;
}

std::string BaseQuestData::GetQuestDescription() const {
    static const std::string placeholder = "[number]";
    std::string text = KLocalization::Get("qd_" + GetKeyFromName());
    const std::string count = std::to_string(requiredCount);
    // The search goes on after the inserted number, so replaced text is not scanned again.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + count.size()))
        text.replace(at, placeholder.size(), count);
    return text;
}

std::string BaseQuestData::GetTutorialDescription() const {
    return KLocalization::Get("tut_" + GetKeyFromName());
}

engine::Result<engine::Json> BaseQuestData::GetTutorialTemplate() const {
    return engine::Resources::LoadJson(std::string(kTutorialFolder) + name);
}

engine::Result<engine::Json> BaseQuestData::GetAdditionalTutorialTemplate() const {
    return engine::Resources::LoadJson(std::string(kTutorialFolder) + name + "Add");
}

engine::TimeSpan BaseQuestData::GetRemainingBonusTime() const {
    // An unstarted quest has -1, which is raised to 0; that start lies so far back that the result
    // is negative. Started 10 minutes ago with a 30-minute window, a quest has 20 minutes left.
    const engine::DateTime start(startTime < 0 ? 0 : startTime, engine::DateTimeKind::Utc);
    const engine::DateTime end = start.AddMinutes(static_cast<double>(timeForBonusReward));
    return end - TimeProvider::Current().UtcNow();
}

// Only the count and start time are reset; the level records stay.
void BaseQuestData::ResetProgress() {
    completedCount = 0;
    startTime = -1;
}

std::vector<BaseQuestData> BaseQuestData::LoadAll() {
    std::vector<BaseQuestData> quests;
    auto entries = engine::Resources::List(kFolder);
    if (!entries) {
        engine::Log::Error("Quest assets: " + entries.error());
        return quests;
    }
    for (const engine::ResourceEntry& entry : *entries) {
        // Skips subfolders, such as the one holding the tutorials.
        if (entry.folder || entry.extension != ".json") continue;
        auto json = engine::Resources::LoadJson(entry.path);
        // A load error is passed on as a failed quest, so one check handles both kinds of failure.
        auto quest = json ? engine::JsonRecord::FromJson<BaseQuestData>(*json)
                          : engine::Result<BaseQuestData>::Fail(json.error());
        if (!quest) {
            engine::Log::Error("Quest asset " + entry.path + " does not read: " + quest.error());
            continue;
        }
        // Set after parsing, so the file name wins over a "name" in the JSON.
        quest->name = entry.name;
        quests.push_back(std::move(*quest));
    }
    return quests;
}
