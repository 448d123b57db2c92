/*
 * Loads every level or every map part in turn, as a coroutine, and logs the ones that fail. The
 * level run goes back to the home screen after each level; the chapter run ends by asking for the
 * chapters popup and checking the titles in CheckChapters. Both set the time scale for the run and
 * put it back to 1 at the end. They share the current counter, so two runs at once would disturb
 * each other.
 */
#include "devtools/KLevelStartingCheck.h"

#include <exception>
#include <string>

#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/KLevel.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/KChapter.h"
#include "map/scene/KSceneMap.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/startup/Homescreen.h"
#include "shell/startup/KSceneLoading.h"

namespace {

constexpr const char* kGameScene = "SceneGame";

}  // namespace

void KLevelStartingCheck::StartCheck() { routine_ = StartCoroutine(StartChecking()); }

void KLevelStartingCheck::StartChapterCheck() { routine_ = StartCoroutine(StartChapterChecking()); }

engine::Routine KLevelStartingCheck::StartChecking() {
    engine::Time::SetTimeScale(kLevelRunTimeScale);
    for (current = 1;; ++current) {
        // Tested before anything is loaded, so with no levels at all the run still ends here and
        // restores the time scale.
        if (current > KMetaData::GetNumberOfAllLevels()) {
            engine::Time::SetTimeScale(1);
            co_return;
        }
        try {
            KMetaData::CurrentLevel(current);
            KSceneMap::lastPlayedLevel = current;
            // A level whose record does not read cannot start: the scene would come up empty.
            auto record = KLevel::LoadLevel(current);
            if (!record) throw std::runtime_error(record.error());
            KSceneLoading::LoadScene(kGameScene);
        } catch (const std::exception&) {
            // Caught inside the loop, so one bad level is logged by number and the run goes on to
            // the next.
            KDebug::LogError(kLoadFailed + std::to_string(current));
        }
        // Outside the handler because a coroutine may not await in a catch block; a failed level
        // therefore waits as long as a good one.
        co_await engine::WaitForSeconds(kWaitSeconds);
        KSceneLoading::LoadScene(Homescreen::kSceneName);
    }
}

engine::Routine KLevelStartingCheck::StartChapterChecking() {
    engine::Time::SetTimeScale(kChapterRunTimeScale);
    for (current = 1; current <= KSceneMap::lastMapPart; ++current) {
        // Left at the last part once the loop is done, which is the count CheckChapters compares
        // with.
        KSceneMap::currentMapPart = current;
        try {
            auto table = KMetaData::DeserializeLevelsDataFromJSON(current, true);
            if (!table) throw std::runtime_error(table.error());
            KSceneMap::LoadMapPart(current);
        } catch (const std::exception&) {
            KDebug::LogError(kLoadFailed + std::to_string(current));
        }
        co_await engine::WaitForSeconds(kWaitSeconds);
    }
    engine::Time::SetTimeScale(1);
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(KSingletonePopupController::PopupType::PopupChapters);
    CheckChapters();
}

void KLevelStartingCheck::CheckChapters() {
    const std::vector<KChapter*> chapters = world().FindObjectsOfType<KChapter>();
    // If the run ended on part 12 and only 11 chapter objects are found, the shortfall is logged,
    // without telling which one is absent.
    if (static_cast<int64_t>(chapters.size()) < KSceneMap::currentMapPart) KDebug::LogError(kChaptersMissing);
    for (const KChapter* chapter : chapters) {
        const engine::Text* numberText = chapter->chapterNumber.get();
        const std::string number = numberText ? numberText->text() : std::string();
        // A title that still shows its own key counts as untranslated: chapter number 3 is
        // reported when a text reads "chapter3_title". Without a number text the key becomes
        // "chapter_title".
        const std::string untranslated = "chapter" + number + "_title";
        for (const auto& name : chapter->chapterName) {
            const engine::Text* text = name.get();
            if (text && text->text() == untranslated)
                KDebug::LogError(kMissingLocalisation + text->gameObject().name() + " za chapter " + number);
        }
    }
}
