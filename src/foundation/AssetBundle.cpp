/*
 * Packs assets into one binary file and reads such a file back. Write lays out header, JSON index
 * and payload, and Parse walks the same layout, checking each length before it slices and each
 * digest before it keeps an asset. Parse hands out the bundle only as a pointer to const, so its
 * map stays fixed while the loaders read from it. LoadTexture and LoadTemplate both go through
 * Find and decode afresh on each call, so their results do not depend on the bundle's lifetime.
 */
#include "foundation/AssetBundle.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace {

constexpr char kMagic[4] = {'M', 'B', 'D', 'L'};
constexpr uint32_t kVersion = 1;

// Shifts rather than copying memory, so the byte order is the same on any machine: 258 (0x102) is
// written as 02 01 00 00.
void PutU32(engine::Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Does no range check of its own: the caller must know that four bytes exist from `at` on.
uint32_t GetU32(engine::ByteView bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{bytes[at + static_cast<size_t>(i)]} << (8 * i);
    return value;
}

std::string Md5Hex(engine::ByteView data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : engine::Crypto::Md5(data)) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace

// Each offset is the payload's size before the asset is appended, so assets of 3 and 5 bytes get
// offsets 0 and 3. The index is turned into text before the header is written, because the header
// carries its length.
engine::Bytes AssetBundle::Write(const std::vector<Asset>& assets) {
    engine::Json index = {{"assets", engine::Json::array()}};
    engine::Bytes payload;
    for (const Asset& asset : assets) {
        index["assets"].push_back({{"name", asset.name},
                                   {"type", asset.type},
                                   {"offset", payload.size()},
                                   {"size", asset.data.size()},
                                   {"md5", Md5Hex(asset.data)}});
        payload.insert(payload.end(), asset.data.begin(), asset.data.end());
    }
    const std::string indexText = engine::JsonRecord::Dump(index);
    engine::Bytes file(std::begin(kMagic), std::end(kMagic));
    PutU32(file, kVersion);
    PutU32(file, static_cast<uint32_t>(indexText.size()));
    file.insert(file.end(), indexText.begin(), indexText.end());
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

engine::Result<std::shared_ptr<const AssetBundle>> AssetBundle::Parse(std::string name,
                                                                      engine::ByteView file) {
    using R = engine::Result<std::shared_ptr<const AssetBundle>>;
    const std::string what = "asset bundle " + name + ": ";
    // 12 bytes is the fixed header: magic, version and index length. Checking the size first keeps
    // memcmp and the GetU32 calls below inside the file.
    if (file.size() < 12 || std::memcmp(file.data(), kMagic, 4) != 0) return R::Fail(what + "not a bundle");
    if (GetU32(file, 4) != kVersion) return R::Fail(what + "version " + std::to_string(GetU32(file, 4)));
    const size_t indexSize = GetU32(file, 8);
    // The size is at least 12 here, so the subtraction cannot wrap; adding 12 to the untrusted
    // length instead could, where size_t has 32 bits.
    if (indexSize > file.size() - 12) return R::Fail(what + "the index runs past the end");
    auto index = engine::JsonRecord::ParseText(engine::BytesToString(file.subspan(12, indexSize)));
    if (!index || !index->is_object() || !index->contains("assets") || !(*index)["assets"].is_array())
        return R::Fail(what + "the index does not read");
    // Offsets in the index count from here: with an index of 100 bytes, offset 0 is byte 112 of
    // the file.
    const engine::ByteView payload = file.subspan(12 + indexSize);
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = std::move(name);
    for (const engine::Json& entry : (*index)["assets"]) {
        // A missing or non-string field reads as empty text. That refuses the entry for a name or
        // an md5, while an empty type is accepted.
        const auto text = [&](const char* key) {
            return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>()
                                                                 : std::string();
        };
        // Accepts only unsigned JSON integers, so a negative or fractional offset or size refuses
        // the bundle.
        const auto number = [&](const char* key) -> std::optional<uint64_t> {
            if (!entry.contains(key) || !entry[key].is_number_unsigned()) return std::nullopt;
            return entry[key].get<uint64_t>();
        };
        const std::string assetName = text("name");
        const auto offset = number("offset");
        const auto size = number("size");
        // Compares by subtraction because offset + size could overflow 64 bits. With a payload of
        // 100, offset 90 and size 20, 20 > 10 refuses the entry.
        if (assetName.empty() || !offset || !size || *offset > payload.size() ||
            *size > payload.size() - *offset)
            return R::Fail(what + "a broken index entry " + engine::JsonRecord::Dump(entry));
        const engine::ByteView data = payload.subspan(*offset, *size);
        if (Md5Hex(data) != text("md5")) return R::Fail(what + "the asset " + assetName + " is damaged");
        // The bytes are copied, so the bundle does not need `file` after Parse returns. A name
        // listed twice keeps its last entry.
        bundle->assets_[assetName] = Asset{assetName, text("type"), engine::Bytes(data.begin(), data.end())};
    }
    return std::shared_ptr<const AssetBundle>(std::move(bundle));
}

// Must keep the header and pixel order that LoadTexture reads: width, height, then r, g, b, a, row
// by row from y = 0.
engine::Bytes AssetBundle::TexturePayload(const engine::Texture2D& texture) {
    engine::Bytes out;
    PutU32(out, static_cast<uint32_t>(texture.width()));
    PutU32(out, static_cast<uint32_t>(texture.height()));
    out.reserve(out.size() +
                static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height()) * 4);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const engine::Color32 c = texture.GetPixel(x, y);
            out.insert(out.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return out;
}

// The names come in the map's sorted order, not in the order of the file.
std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [assetName, asset] : assets_) names.push_back(assetName);
    return names;
}

// A name stored under another type counts as not found. The pointer refers into assets_, so it
// must not outlive the bundle.
const AssetBundle::Asset* AssetBundle::Find(const std::string& assetName, const std::string& type) const {
    auto found = assets_.find(assetName);
    return found != assets_.end() && found->second.type == type ? &found->second : nullptr;
}

std::shared_ptr<engine::Texture2D> AssetBundle::LoadTexture(const std::string& assetName) const {
    const Asset* asset = Find(assetName, "texture");
    if (!asset) return nullptr;
    const engine::ByteView data(asset->data);
    if (data.size() < 8) return nullptr;
    const uint64_t width = GetU32(data, 0);
    const uint64_t height = GetU32(data, 4);
    // The sides are held in 64 bits and capped at 8192, so width * height * 4 cannot overflow. The
    // data must fit exactly: a 2 x 3 texture needs 8 + 24 = 32 bytes.
    if (width == 0 || height == 0 || width > 8192 || height > 8192 || data.size() - 8 != width * height * 4) {
        engine::Log::Error("asset bundle " + name_ + ": the texture " + assetName + " does not decode");
        return nullptr;
    }
    auto texture =
        engine::Texture2D::Create(static_cast<int>(width), static_cast<int>(height), name_ + "/" + assetName);
    if (!texture) return nullptr;
    // Pixels start after the two u32 sides, and `at` moves on 4 bytes per pixel across row ends,
    // as rows have no padding.
    size_t at = 8;
    for (int y = 0; y < static_cast<int>(height); ++y) {
        for (int x = 0; x < static_cast<int>(width); ++x, at += 4)
            texture->SetPixel(x, y, engine::Color32{data[at], data[at + 1], data[at + 2], data[at + 3]});
    }
    texture->Apply();
    return texture;
}

std::shared_ptr<const engine::Json> AssetBundle::LoadTemplate(const std::string& assetName) const {
    const Asset* asset = Find(assetName, "template");
    if (!asset) return nullptr;
    auto description = engine::JsonRecord::ParseText(engine::BytesToString(asset->data));
    if (!description) {
        engine::Log::Error("asset bundle " + name_ + ": the template " + assetName + " does not read");
        return nullptr;
    }
    return std::make_shared<const engine::Json>(std::move(*description));
}
