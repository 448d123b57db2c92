#include "gameplay/KMetaData.h"

#include "map/chapters/ChapterLevelData.h"

int32_t KMetaData::GetNumberOfAllLevels() {
    return ChapterLevelData::Instance().levelCount;
}
