/*
 * Small independent helpers: keyed lookups in pair lists, clearing a node's children, a
 * frame-delayed callback, and time and text conversions.
 */
#include "foundation/Utils.h"

#include <algorithm>
#include <cctype>

#include "engine/Scene.h"

engine::SpritePtr Utils::GetSprite(const std::vector<TextImagePair>& pairs, std::string_view key,
                                   engine::SpritePtr& sprite) {
    // The first match wins when a key repeats. An unknown key sets `sprite` to null, so its
    // earlier value does not survive.
    auto it = std::find_if(pairs.begin(), pairs.end(), [&](const TextImagePair& p) { return p.Key == key; });
    sprite = it == pairs.end() ? nullptr : it->Image;
    return sprite;
}

std::string Utils::GetTemplate(const std::vector<TextTemplatePair>& pairs, std::string_view key,
                               std::string& templateName) {
    auto it =
        std::find_if(pairs.begin(), pairs.end(), [&](const TextTemplatePair& p) { return p.Key == key; });
    templateName = it == pairs.end() ? std::string() : it->Template;
    return templateName;
}

void Utils::ClearTransform(engine::GameObject& node, const std::vector<const engine::GameObject*>& ignore) {
    // Only direct children are compared with `ignore`, by address; listing a node deeper down does
    // not keep its parent.
    for (const auto& child : node.children()) {
        if (std::find(ignore.begin(), ignore.end(), child.get()) == ignore.end()) {
            engine::GameObject::Destroy(child.get());
        }
    }
}

engine::Routine Utils::SkipFrames(std::function<void()> callback, float frames) {
    // A fraction adds a whole frame: 2.5 waits for i = 0, 1 and 2. Zero or less calls back without
    // waiting.
    for (int i = 0; static_cast<float>(i) < frames; ++i) co_await engine::EndOfFrame();
    if (callback) callback();
}

std::string Utils::GetCurrentSceneName() {
    return engine::SceneManager::ActiveSceneName();
}

int64_t Utils::GetUnixTimeFromLocalTime(engine::DateTime dateTime) {
    return GetUnixTimeFromUtcTime(dateTime.ToUniversalTime());
}

int64_t Utils::GetUnixTimeFromUtcTime(engine::DateTime dateTime) {
    // The difference stays in ticks, whereas UnixTimeStampToDateTime takes seconds.
    return dateTime.Ticks() - engine::DateTime::UnixEpochTicks;
}

engine::DateTime Utils::UnixTimeStampToDateTime(double seconds) {
    return engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc).AddSeconds(seconds);
}

std::string Utils::UpperCaseFirstChar(std::string_view text) {
    if (text.empty()) return std::string();
    std::string out(text);
    // Upper-casing comes before the separators are removed, so "max-hp" gives "Maxhp" but "_name"
    // gives "name".
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    std::erase_if(out, [](char c) { return c == ' ' || c == '-' || c == '_'; });
    return out;
}
