#pragma once

#include <string>

#include "backend/levels/LevelDownloader.h"
#include "foundation/KAssetLoader.h"
#include "support/LoopbackFileServer.h"

namespace testsupport {

// The content host of remote levels on 127.0.0.1: serves the texts put in by level number as
// "assetsBundles/Levels/level<N>.json", 404 for any other, and points LevelDownloader at itself
// while alive.
class LevelContentServer : private LoopbackFileServer {
public:
    // Levels lie below the host of the asset bundles.
    LevelContentServer()
        : LoopbackFileServer("/", "application/json",
                             std::string("/") + KAssetLoader::kBundlesBelowContentHost) {}

    void Put(int level, std::string text) {
        LoopbackFileServer::Put("assetsBundles/Levels/level" + std::to_string(level) + ".json",
                                std::move(text));
    }
    // The paths asked for, in order; clearing forgets them.
    using LoopbackFileServer::ClearRequested;
    using LoopbackFileServer::Requested;
};

}  // namespace testsupport
