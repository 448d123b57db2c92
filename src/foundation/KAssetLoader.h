#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "foundation/AssetBundle.h"
#include "foundation/ISelfInstantiatingMonoSingleton.h"
#include "foundation/PersistentMonoSingleton.h"
#include "gameplay/KLevel.h"

// Downloads asset bundles once per process, hands out their assets, and keeps the wait
// conditions of the scene being entered: the scene switcher loads a scene once every condition
// it registered is met. Main thread only.
class KAssetLoader : public PersistentMonoSingleton<KAssetLoader>, public ISelfInstantiatingMonoSingleton {
public:
    enum class WaitConditionType : int32_t {
        MapAddon = 0,
        MapBckg = 1,
        GameAddon = 3,
        GameBckg = 2,
        Garden = 4
    };

    // Where bundles are downloaded from: the folder, then the bundle's name ("map/3"). A setting;
    // the content host's other files (remote levels) lie below the same host.
    static inline std::string bundlesFolderUrl =
        "https://content.invalid/assetsBundles/Android/AssetBundles_version_WebGL/";
    // The bundles' folder below the content host's base address.
    static constexpr const char* kBundlesBelowContentHost = "assetsBundles/Android/AssetBundles_version_WebGL/";
    // Attempts of one Load that receive no bundle before it gives up.
    static constexpr int32_t kMaxAttempts = 5;

    // Every bundle downloaded in this process, by name; never emptied.
    static inline std::map<std::string, std::shared_ptr<const AssetBundle>> downloadedAssetBundles;

    // The last applied assets of each kind.
    std::shared_ptr<const engine::Json> mapAddon;
    std::shared_ptr<const engine::Json> mapBckg;
    std::shared_ptr<const engine::Json> gameAddon;
    engine::SpritePtr gameBckg;
    // The garden levels whose bundles the scene switcher wants.
    std::set<int32_t> bundleIndexes;
    // The level being entered.
    std::optional<KLevel> currentLevel;
    // The open conditions of the scene being entered; one condition may be open several times.
    std::vector<WaitConditionType> currentSceneCondition;

    // True when the bundle is not cached yet (the caller shows the loading popup).
    static bool ShowLoading(const std::string& bundleName);
    // Registers `conditionType`, gets the bundle (from the cache or the content host) and
    // applies `assetName` to the slot of the condition. A bundle that cannot be had closes the
    // condition as failed and shows the connection problem (see failedConditions).
    engine::Routine Load(std::string bundleName, std::string assetName, WaitConditionType conditionType,
                         int32_t spriteIndex);
    static std::shared_ptr<const AssetBundle> GetDownloadedAssetBundle(const std::string& bundleName);
    static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& bundleName,
                                                          const std::string& assetName);
    static std::shared_ptr<const engine::Json> LoadTemplate(const std::string& bundleName,
                                                            const std::string& assetName);
    // The garden upgrade template "<element>_lvl<level>[_<option>]" of bundle "garden/<level>"
    // (level 0 has no option suffix); none when that bundle is not cached.
    std::shared_ptr<const engine::Json> GetUpgradeTemplate(const std::string& element, int32_t level,
                                                           int32_t option);

    void AddCondition(WaitConditionType type) { currentSceneCondition.push_back(type); }
    // Removes one occurrence.
    void RemoveCondition(WaitConditionType type);
    bool isParticularWaitConditionReached(WaitConditionType type) const;
    // True when no condition is open; otherwise logs the open ones.
    bool IsWaitConditionReached() const;

    // Conditions whose bundle could not be had, in the order they failed. They are no longer
    // open, so a scene switch waiting on them goes on, without the art.
    std::vector<WaitConditionType> failedConditions;

    static std::string ConditionName(WaitConditionType type);
    static void ResetForTests();

private:
    // Applies the asset; false when it is missing (the condition stays open).
    bool ApplyAsset(const AssetBundle& bundle, const std::string& assetName, WaitConditionType conditionType,
                    int32_t spriteIndex);
    void FailCondition(WaitConditionType conditionType, const std::string& why);
};
