#include "map/chapters/KPopupChapters.h"

#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/KChapters.h"
#include "player/KPlayer.h"

int32_t KPopupChapters::UnlockedCount() {
    const int32_t scored = KPlayer::GetLevelScoresCount();
    if (scored >= KMetaData::GetNumberOfAllLevels()) return KGameSettings::NumberOfChapters();
    return KChapters::GetChapterNumber(scored + 1);
}

std::string KPopupChapters::CardState(const Chapter& chapter, int32_t unlockedCount, int32_t chapterCompleted) {
    if (chapter.chapterNumber > unlockedCount) return "LockedDefaultState";
    if (chapter.starsCollected != chapter.starsAvailable) return "InProgressDefaultState";
    if (chapter.chapterNumber == chapterCompleted) return "FromInProgressToCompletedTransition";
    return "CompletedDefaultState";
}

int32_t KPopupChapters::FeaturedChapter(int32_t chapterCompleted) {
    if (chapterCompleted != 0) return chapterCompleted;
    const int32_t scored = KPlayer::GetLevelScoresCount();
    int32_t chapter = KChapters::GetChapterNumber(scored);
    if (KMetaData::isLastLevelInMapPart(scored) && scored != KMetaData::GetNumberOfAllLevels()) ++chapter;
    return chapter;
}
