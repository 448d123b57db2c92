/*
 * Counts failures per level in a list sorted by level number and stores the whole list after each
 * new failure. Load reads the text back through FromJson, which sorts it, and AddLevelFailed keeps
 * that order, so the last entry can stand for the highest level failed.
 */
#include "player/LevelFailData.h"

#include <algorithm>

#include "engine/JsonRecord.h"
#include "player/FailedLevelComparer.h"
#include "player/KPlayerPrefs.h"
#include "shell/KDebug.h"

int32_t LevelFailData::AddLevelFailed(int32_t levelNumber) {
    int32_t count = 1;
    if (failedLevels.empty()) {
        failedLevels.emplace_back(levelNumber, 1);
    } else {
        // Read before the list grows, since back() would then be the new entry. With levels 3 and
        // 7 stored, adding 5 gives false (5 < 7), so 5 is appended and the sort moves it between
        // them; adding 9 needs no sort.
        const bool staysOrdered = levelNumber >= failedLevels.back().levelNumber;
        if (FailedLevel* entry = GetFailedLevelData(levelNumber)) {
            count = ++entry->failCount;
        } else {
            failedLevels.emplace_back(levelNumber, 1);
        }
        if (!staysOrdered) std::stable_sort(failedLevels.begin(), failedLevels.end(), FailedLevelComparer());
    }
    KPlayerPrefs::SetLevelsFailed(ToJson());
    return count;
}

int32_t LevelFailData::GetLastLevelFailCount() const {
    return failedLevels.empty() ? 0 : failedLevels.back().failCount;
}

int32_t LevelFailData::GetFailCount(int32_t levelNumber) const {
    const FailedLevel* entry = GetFailedLevelData(levelNumber);
    return entry ? entry->failCount : 0;
}

FailedLevel* LevelFailData::GetFailedLevelData(int32_t levelNumber) {
    // The cast is sound because this overload runs on a non-const object, whose entries may be
    // changed.
    return const_cast<FailedLevel*>(std::as_const(*this).GetFailedLevelData(levelNumber));
}

const FailedLevel* LevelFailData::GetFailedLevelData(int32_t levelNumber) const {
    auto it = std::find_if(failedLevels.begin(), failedLevels.end(),
                           [levelNumber](const FailedLevel& f) { return f.levelNumber == levelNumber; });
    return it == failedLevels.end() ? nullptr : &*it;
}

std::string LevelFailData::ToJson() const {
    return engine::JsonRecord::ToText(*this);
}

LevelFailData LevelFailData::FromJson(const std::string& text) {
    if (text.empty()) return LevelFailData();
    auto read = engine::JsonRecord::Parse<LevelFailData>(text);
    if (!read) {
        KDebug::LogError("LevelFailData: the stored fail records do not read, starting empty: " +
                         read.error());
        return LevelFailData();
    }
    LevelFailData data = std::move(*read);
    // Kept sorted, so that the last entry is the highest level.
    std::stable_sort(data.failedLevels.begin(), data.failedLevels.end(), FailedLevelComparer());
    return data;
}

LevelFailData LevelFailData::Load() {
    return FromJson(KPlayerPrefs::GetLevelsFailed());
}
