#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "foundation/TextImagePair.h"
#include "foundation/TextTemplatePair.h"

class Utils {
public:
    // The image of the first pair whose key equals `key` (exact comparison), also handed out;
    // none when no pair has the key.
    static engine::SpritePtr GetSprite(const std::vector<TextImagePair>& pairs, std::string_view key,
                                       engine::SpritePtr& sprite);
    // The same over template pairs; empty when no pair has the key.
    static std::string GetTemplate(const std::vector<TextTemplatePair>& pairs, std::string_view key,
                                   std::string& templateName);

    // Destroys every direct child of the node except those listed.
    static void ClearTransform(engine::GameObject& node,
                               const std::vector<const engine::GameObject*>& ignore = {});

    // The T of the first direct child, in child order, that has one.
    template <class T>
    static T* GetComponentInChildren(const engine::GameObject& node, T*& component) {
        component = nullptr;
        for (const auto& child : node.children()) {
            if ((component = child->GetComponent<T>())) break;
        }
        return component;
    }

    // Waits for the end of the frame while i = 0, 1, 2 ... stays below `frames`, then calls the
    // callback: 0 frames call it at once, 2.5 frames after three ends of frame.
    static engine::Routine SkipFrames(std::function<void()> callback, float frames);

    static std::string GetCurrentSceneName();

    // Time since 1970-01-01 00:00 UTC in ticks of 100 ns (not seconds).
    static int64_t GetUnixTimeFromLocalTime(engine::DateTime dateTime);
    static int64_t GetUnixTimeFromUtcTime(engine::DateTime dateTime);
    // 1970-01-01 00:00 UTC plus the seconds.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);

    // The first character upper-cased, then every " ", "-" and "_" removed:
    // "gold_bars pack" becomes "Goldbarspack".
    static std::string UpperCaseFirstChar(std::string_view text);
};
