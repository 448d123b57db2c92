/*
 * Builds the colour list from the JSON assets of one resource folder. Each asset file yields
 * exactly one entry, readable or not, because callers find colours by position.
 */
#include "colorsort/ColorSegment.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace ColorSort {

namespace {

constexpr engine::Color kUnreadable{0.5f, 0.5f, 0.5f, 1};

// {"segmentColor": {"r": .., "g": .., "b": .., "a": ..}}, channels 0 to 1, alpha 1 if left out.
bool ReadColor(const engine::Json& asset, engine::Color& out) {
    if (!asset.is_object() || !asset.contains("segmentColor") || !asset["segmentColor"].is_object())
        return false;
    const engine::Json& c = asset["segmentColor"];
    float channels[4] = {0, 0, 0, 1};
    const char* names[4] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        if (!c.contains(names[i])) {
            // Alpha may be missing and keeps its preset 1; a missing red, green or blue rejects
            // the asset.
            if (i < 3) return false;
            continue;
        }
        if (!c[names[i]].is_number()) return false;
        channels[i] = c[names[i]].get<float>();
    }
    // Written only after every channel has passed, so a failed read leaves the caller's grey
    // untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

std::vector<ColorSegmentPtr> LoadColorTable() {
    std::vector<ColorSegmentPtr> table;
    auto entries = engine::Resources::List(ColorSegment::kFolder);
    if (!entries) {
        engine::Log::Error("Colour table: " + entries.error());
        return table;
    }
    for (const auto& entry : entries.value()) {
        // Folders and other file types take no position: with a.json, b.txt and c.json, c is the
        // second colour.
        if (entry.folder || entry.extension != ".json") continue;
        engine::Color color = kUnreadable;
        auto asset = engine::Resources::LoadJson(entry.path + entry.extension);
        if (!asset || !ReadColor(asset.value(), color))
            engine::Log::Error("Colour table: the asset '" + entry.path + "' has no readable segmentColor");
        table.push_back(std::make_shared<ColorSegment>(entry.name, color));
    }
    return table;
}

}  // namespace ColorSort
