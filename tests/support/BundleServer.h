#pragma once

#include <string>

#include "engine/Crypto.h"
#include "engine/render/Texture2D.h"
#include "foundation/AssetBundle.h"
#include "foundation/KAssetLoader.h"
#include "support/LoopbackFileServer.h"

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

// The content host of asset bundles on 127.0.0.1: serves the bundles put in by name ("map/3")
// under /bundles/, 404 for any other, and points KAssetLoader at itself while alive.
class BundleServer : private LoopbackFileServer {
public:
    BundleServer() : LoopbackFileServer("/bundles/", "application/octet-stream", "/bundles/") {}

    void Put(const std::string& name, const engine::Bytes& bundle) {
        LoopbackFileServer::Put(name, std::string(bundle.begin(), bundle.end()));
    }
    // The bundle names asked for, in order; clearing forgets them.
    using LoopbackFileServer::ClearRequested;
    using LoopbackFileServer::Requested;
};

}  // namespace testsupport
