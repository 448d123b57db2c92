#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/render/Texture2D.h"
#include "foundation/AssetBundle.h"
#include "foundation/KAssetLoader.h"
#include "support/LoopbackServer.h"

namespace testsupport {

// A bundle's template asset: an empty object tree named `name`.
inline AssetBundle::Asset TemplateAsset(const std::string& name) {
    const std::string text = R"({"name":")" + name + R"(","children":[]})";
    return {name, "template", engine::Bytes(text.begin(), text.end())};
}

// A level background picture holding two backgrounds: upper half red (sprite 0), lower blue.
inline AssetBundle::Asset TwoBackgrounds(const std::string& name) {
    auto texture = engine::Texture2D::Create(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            texture->SetPixel(x, y, y < 512 ? engine::Color32(255, 0, 0) : engine::Color32(0, 0, 255));
    return {name, "texture", AssetBundle::TexturePayload(*texture)};
}

// The content host of asset bundles on 127.0.0.1: serves the bundles put in `files` by name
// ("map/3") under /bundles/, 404 for any other, and points KAssetLoader at itself while alive.
class BundleServer {
public:
    BundleServer() : savedUrl_(KAssetLoader::bundlesFolderUrl) {
        http_.server().Get(R"(/bundles/(.+))",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               const std::string name = request.matches[1].str();
                               std::lock_guard lock(mutex_);
                               requested_.push_back(name);
                               auto found = files_.find(name);
                               if (found == files_.end()) {
                                   response.status = 404;
                                   return;
                               }
                               response.set_content(std::string(found->second.begin(), found->second.end()),
                                                    "application/octet-stream");
                           });
        http_.Start();
        KAssetLoader::bundlesFolderUrl = http_.Url("/bundles/");
    }
    ~BundleServer() { KAssetLoader::bundlesFolderUrl = savedUrl_; }
    BundleServer(const BundleServer&) = delete;
    BundleServer& operator=(const BundleServer&) = delete;

    void Put(const std::string& name, engine::Bytes bundle) {
        std::lock_guard lock(mutex_);
        files_[name] = std::move(bundle);
    }
    // The bundle names asked for, in order.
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
    std::map<std::string, engine::Bytes> files_;
    std::vector<std::string> requested_;
    std::string savedUrl_;
    LoopbackServer http_;
};

}  // namespace testsupport
