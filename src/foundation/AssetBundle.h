#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Crypto.h"
#include "engine/JsonRecord.h"
#include "engine/Result.h"
#include "engine/render/Texture2D.h"

// A downloaded archive of named assets: map art, level backgrounds, garden templates.
//
// File layout (all integers little-endian):
//   "MBDL"                 4 bytes, the magic
//   version                u32, 1
//   index length           u32, N
//   index                  N bytes of JSON: {"assets": [{"name", "type", "offset", "size",
//                          "md5"}, ...]}; offset counts from the first byte after the index,
//                          md5 is the lower-case hex digest of the asset's bytes
//   asset bytes            the assets, at their offsets
// Asset types: "texture" (u32 width, u32 height, then width*height RGBA pixels, rows from the
// top), "template" (the JSON description of an object tree), "bytes" (anything else).
// A file that breaks any of these rules (or any asset whose digest differs) is refused whole.
class AssetBundle {
public:
    struct Asset {
        std::string name;
        std::string type;
        engine::Bytes data;
    };

    static engine::Result<std::shared_ptr<const AssetBundle>> Parse(std::string name, engine::ByteView file);
    // The file of a bundle holding `assets`, in that order.
    static engine::Bytes Write(const std::vector<Asset>& assets);
    // A texture asset's bytes.
    static engine::Bytes TexturePayload(const engine::Texture2D& texture);

    const std::string& name() const { return name_; }
    bool Contains(const std::string& assetName) const { return assets_.count(assetName) > 0; }
    std::vector<std::string> AssetNames() const;

    // None when the bundle has no asset of that name and type (or it does not decode).
    std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& assetName) const;
    std::shared_ptr<const engine::Json> LoadTemplate(const std::string& assetName) const;

private:
    const Asset* Find(const std::string& assetName, const std::string& type) const;

    std::string name_;
    std::map<std::string, Asset> assets_;
};
