/*
 * Downloads asset bundles into a cache shared by the whole process and applies their assets to the
 * slots of the scene being entered. Load opens a wait condition, takes the bundle from the cache
 * or the content host, and passes it to ApplyAsset, which fills the slot and closes the condition.
 * When no bundle can be had, FailCondition closes it instead and records the failure. The scene
 * switch polls the condition list, so whatever opens a condition must also see to its closing.
 */
#include "foundation/KAssetLoader.h"

#include <algorithm>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "foundation/InfoPopupUtil.h"
#include "shell/KDebug.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

using Condition = KAssetLoader::WaitConditionType;

// These outcomes end a Load at once, while an HTTP error status or an unreadable bundle uses up
// one attempt.
bool IsConnectionError(engine::HttpOutcome outcome) {
    return outcome == engine::HttpOutcome::ConnectionError || outcome == engine::HttpOutcome::Timeout;
}

// Several loads can fail together; an info popup that is already open, whatever its text, keeps
// another from being added.
void ShowConnectionProblemOnce() {
    using Popups = KSingletonePopupController;
    const Popups* popups = Popups::Instance();
    if (popups && popups->IsPopupOpened(Popups::PopupType::PopupInfo)) return;
    InfoPopupUtil::ShowConnectionProblem();
}

}  // namespace

std::string KAssetLoader::ConditionName(WaitConditionType type) {
    switch (type) {
        case Condition::MapAddon:
            return "MapAddon";
        case Condition::MapBckg:
            return "MapBckg";
        case Condition::GameBckg:
            return "GameBckg";
        case Condition::GameAddon:
            return "GameAddon";
        case Condition::Garden:
            return "Garden";
    }
    // A value outside the enum is named by its number, so logging still works.
    return std::to_string(static_cast<int32_t>(type));
}

bool KAssetLoader::ShowLoading(const std::string& bundleName) {
    return !GetDownloadedAssetBundle(bundleName);
}

// Returns null for a bundle not in the cache and never starts a download. The shared pointer keeps
// the bundle alive for the caller even after the cache is cleared.
std::shared_ptr<const AssetBundle> KAssetLoader::GetDownloadedAssetBundle(const std::string& bundleName) {
    auto found = downloadedAssetBundles.find(bundleName);
    return found == downloadedAssetBundles.end() ? nullptr : found->second;
}

std::shared_ptr<engine::Texture2D> KAssetLoader::LoadTexture(const std::string& bundleName,
                                                             const std::string& assetName) {
    auto bundle = GetDownloadedAssetBundle(bundleName);
    return bundle ? bundle->LoadTexture(assetName) : nullptr;
}

std::shared_ptr<const engine::Json> KAssetLoader::LoadTemplate(const std::string& bundleName,
                                                               const std::string& assetName) {
    auto bundle = GetDownloadedAssetBundle(bundleName);
    return bundle ? bundle->LoadTemplate(assetName) : nullptr;
}

// Element "tree" at level 2 with option 1 gives asset "tree_lvl2_1" in bundle "garden/2"; at level
// 0 it gives "tree_lvl0" in "garden/0", whatever the option.
std::shared_ptr<const engine::Json> KAssetLoader::GetUpgradeTemplate(const std::string& element,
                                                                     int32_t level, int32_t option) {
    const std::string bundleName = "garden/" + std::to_string(level);
    std::string assetName = element + "_lvl" + std::to_string(level);
    if (level != 0) assetName += "_" + std::to_string(option);
    KDebug::Log("GetUpgradeTemplate: bundle " + bundleName + ", asset " + assetName);
    return LoadTemplate(bundleName, assetName);
}

// Erases just the first match, because two loads of the same kind each hold their own entry. A
// type that is not open is ignored.
void KAssetLoader::RemoveCondition(WaitConditionType type) {
    auto found = std::find(currentSceneCondition.begin(), currentSceneCondition.end(), type);
    if (found != currentSceneCondition.end()) currentSceneCondition.erase(found);
}

// Also true for a type that was never registered, and false until its last occurrence is gone.
bool KAssetLoader::isParticularWaitConditionReached(WaitConditionType type) const {
    return std::find(currentSceneCondition.begin(), currentSceneCondition.end(), type) ==
           currentSceneCondition.end();
}

bool KAssetLoader::IsWaitConditionReached() const {
    if (currentSceneCondition.empty()) return true;
    std::string open = "IsWaitConditionReached: ";
    for (WaitConditionType type : currentSceneCondition) open += ConditionName(type) + " ";
    KDebug::Log(open);
    return false;
}

// The condition leaves the open list before it is recorded as failed, so one failure does not sit
// in both lists. A type that fails twice is recorded twice.
void KAssetLoader::FailCondition(WaitConditionType conditionType, const std::string& why) {
    engine::Log::Warning("KAssetLoader: " + why + "; " + ConditionName(conditionType) +
                         " goes on without it");
    RemoveCondition(conditionType);
    failedConditions.push_back(conditionType);
    ShowConnectionProblemOnce();
}

// The strings are taken by value because the routine is suspended during the download and may
// outlive the caller's arguments.
engine::Routine KAssetLoader::Load(std::string bundleName, std::string assetName,
                                   WaitConditionType conditionType, int32_t spriteIndex) {
    AddCondition(conditionType);
    // The counter goes up only at the end of a round that brought no bundle. With kMaxAttempts at
    // 5, a bundle answered with 404 is requested five times, without a pause between, and then
    // fails.
    for (int32_t attempts = 0; attempts < kMaxAttempts;) {
        // Checked in each round, as the retry after another load's success relies on finding the
        // bundle here.
        if (auto cached = GetDownloadedAssetBundle(bundleName)) {
            ApplyAsset(*cached, assetName, conditionType, spriteIndex);
            co_return;
        }
        engine::Task<engine::HttpResponse> request = engine::HttpClient::Get(bundlesFolderUrl + bundleName);
        const engine::HttpResponse response = co_await request;
        // A wait left open here would hold the scene switch for ever.
        if (IsConnectionError(response.outcome)) {
            FailCondition(conditionType, "bundle " + bundleName + ": " + response.error);
            co_return;
        }
        // Uses up no attempt: the next round takes the cached bundle and applies it. This drops
        // the second copy when two loads asked for the same bundle.
        if (GetDownloadedAssetBundle(bundleName)) continue;  // another load brought it meanwhile
        std::shared_ptr<const AssetBundle> bundle;
        if (response.ok()) {
            // A body that does not parse leaves the bundle null and counts as a failed attempt,
            // like an error status.
            auto parsed = AssetBundle::Parse(bundleName, engine::AsBytes(response.body));
            if (parsed)
                bundle = *parsed;
            else
                engine::Log::Error("KAssetLoader: " + parsed.error());
        } else {
            engine::Log::Warning("KAssetLoader: bundle " + bundleName + ": HTTP " +
                                 std::to_string(response.status));
        }
        if (bundle) {
            // Cached before it is applied, because the Garden case of ApplyAsset looks the bundle
            // up by name.
            downloadedAssetBundles.emplace(bundleName, bundle);
            ApplyAsset(*bundle, assetName, conditionType, spriteIndex);
            co_return;
        }
        ++attempts;
    }
    FailCondition(conditionType,
                  "no bundle " + bundleName + " after " + std::to_string(kMaxAttempts) + " attempts");
}

bool KAssetLoader::ApplyAsset(const AssetBundle& bundle, const std::string& assetName,
                              WaitConditionType conditionType, int32_t spriteIndex) {
    // Shared by the three template kinds. The slot is overwritten even when the template is
    // missing, so it then holds null and not the asset of an earlier scene.
    auto applyTemplate = [&](std::shared_ptr<const engine::Json>& slot, const char* missing) {
        slot = bundle.LoadTemplate(assetName);
        if (!slot) {
            engine::Log::Error(missing);
            return false;
        }
        RemoveCondition(conditionType);
        return true;
    };
    switch (conditionType) {
        case Condition::MapAddon:
            return applyTemplate(mapAddon, "MapAddonsCallback: (mapAddon == null)");
        case Condition::MapBckg:
            return applyTemplate(mapBckg, "MapBackgroundsCallback: (mapBckg == null)");
        case Condition::GameAddon:
            return applyTemplate(gameAddon, "GameAddonCallback: (Addon == null)");
        case Condition::GameBckg: {
            auto texture = bundle.LoadTexture(assetName);
            if (!texture) {
                engine::Log::Error("GameBackgroundCallback: (bckg == null)");
                return false;
            }
            // Two backgrounds of 1024 by 512 stacked need at least 1024 by 1024; a smaller picture
            // would put the rectangle below outside the texture.
            if (texture->width() < 1024 || texture->height() < 1024) {
                engine::Log::Error("GameBackgroundCallback: " + assetName + " does not hold two backgrounds");
                return false;
            }
            // One picture holds the backgrounds of two neighbouring chapters, one above the
            // other: sprite 0 is the upper half (rows count from the top here).
            const float top = spriteIndex == 0 ? 0.0f : 512.0f;
            // Index 0 covers rows 0 to 511, any other index rows 512 to 1023. The pivot is the
            // centre of the half, not of the whole picture.
            gameBckg = engine::Sprite::Create(texture, engine::Rect(0, top, 1024, 512), {0.5f, 0.5f});
            RemoveCondition(conditionType);
            return true;
        }
        // Garden has no slot: having the bundle in the cache is enough, as GetUpgradeTemplate
        // reads from there. The condition closes even when the lookup fails.
        case Condition::Garden:
            if (!GetDownloadedAssetBundle(bundle.name()))
                engine::Log::Error("Callback garden not containing budnle.");
            RemoveCondition(conditionType);
            return true;
    }
    // Reached only by a value outside the enum; its condition stays open.
    return false;
}

void KAssetLoader::ResetForTests() {
    // Clears only the shared cache; slots and conditions belong to the instance and stay.
    downloadedAssetBundles.clear();
}
