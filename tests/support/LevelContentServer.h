#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "backend/levels/LevelDownloader.h"
#include "foundation/KAssetLoader.h"
#include "support/LoopbackServer.h"

namespace testsupport {

// The content host of remote levels on 127.0.0.1: serves the texts put in by level number as
// "assetsBundles/Levels/level<N>.json", 404 for any other, and points LevelDownloader at itself
// while alive.
class LevelContentServer {
public:
    LevelContentServer() : savedUrl_(KAssetLoader::bundlesFolderUrl) {
        http_.server().Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1].str();
            std::lock_guard lock(mutex_);
            requested_.push_back(path);
            auto found = files_.find(path);
            if (found == files_.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/json");
        });
        http_.Start();
        // Levels lie below the host of the asset bundles.
        KAssetLoader::bundlesFolderUrl = http_.Url("/") + KAssetLoader::kBundlesBelowContentHost;
    }
    ~LevelContentServer() { KAssetLoader::bundlesFolderUrl = savedUrl_; }
    LevelContentServer(const LevelContentServer&) = delete;
    LevelContentServer& operator=(const LevelContentServer&) = delete;

    void Put(int level, std::string text) {
        std::lock_guard lock(mutex_);
        files_["assetsBundles/Levels/level" + std::to_string(level) + ".json"] = std::move(text);
    }
    // The paths asked for, in order.
    std::vector<std::string> Requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    void ClearRequested() {
        std::lock_guard lock(mutex_);
        requested_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> requested_;
    std::string savedUrl_;
    LoopbackServer http_;
};

}  // namespace testsupport
