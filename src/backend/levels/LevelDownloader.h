#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Routine.h"
#include "foundation/PersistentMonoSingleton.h"
#include "gameplay/KLevel.h"

// Replacements of shipped levels downloaded from the content host; the level loader prefers them.
// One copy lives for the run, made with the first scene's managers; Instance is none while no
// copy exists. Levels are asked for only when their number is in KGameSettings::modifiedLevels.
class LevelDownloader : public PersistentMonoSingleton<LevelDownloader> {
public:
    // The content host's base address (ends with "/"), taken from the asset bundles' address so
    // the two never disagree: the part before its "assetsBundles/" folder, else its host's root.
    // A level N lies under "assetsBundles/Levels/level<N>.json".
    static std::string ContentHostUrl();
    static std::string LevelUrl(int32_t level);

    // Level number -> the downloaded record. The first record to arrive stays for the run.
    std::map<int32_t, KLevel> modifiedLevelsMap;

    // Downloads the level when it is in the set and no record of it is held yet.
    void CheckRemoteLevelAndDownload(int32_t level);
    // The same for every level of the chapter of the map part shown.
    void CheckCurrentRemoteChapterAndDownload();
    // The same for every level of the level's chapter.
    void CheckRemoteChapterAndDownload(int32_t level);
    // Starts a download without asking the set; a later copy of a level held already is dropped.
    void DownloadLevel(int32_t level);

private:
    void CheckChapter(int32_t chapter);
    engine::Routine Download(int32_t level);
};
