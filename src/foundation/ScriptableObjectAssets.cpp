/*
 * Walks the resource folder tree depth first and gathers the JSON documents whose type member
 * equals the wanted class name. LoadAll starts with an empty list, and Collect appends to that
 * same list at each level of folders. No result is kept here, so each call walks the tree again.
 */
#include "foundation/ScriptableObjectAssets.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

void Collect(std::string_view folder, std::string_view typeName,
             std::vector<ScriptableObjectAssets::Asset>& out) {
    auto entries = engine::Resources::List(folder);
    if (!entries) return;  // no folder: no assets
    for (const auto& entry : *entries) {
        if (entry.folder) {
            Collect(entry.path, typeName, out);
            continue;
        }
        if (entry.extension != ".json") continue;
        auto json = engine::Resources::LoadJson(entry.path);
        if (!json || !json->is_object()) {
            engine::Log::Error("Settings asset '" + entry.path + "' is not a JSON object" +
                               (json ? std::string() : ": " + json.error()));
            continue;
        }
        auto type = json->find(std::string(ScriptableObjectAssets::kTypeMember));
        // A missing or non-string member is passed over without a log, just like another class's
        // name.
        if (type == json->end() || !type->is_string() || type->get<std::string>() != typeName) continue;
        out.push_back({entry.path, std::move(*json)});
    }
}

}  // namespace

std::vector<ScriptableObjectAssets::Asset> ScriptableObjectAssets::LoadAll(std::string_view typeName) {
    std::vector<Asset> found;
    Collect(kFolder, typeName, found);
    return found;
}
