#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Random.h"
#include "engine/ui/UIEvent.h"
#include "foundation/KRandomExtensions.h"
#include "foundation/Reward.h"
#include "liveops/KDailyPrizeData.h"

// Small helpers the whole game calls.
class Extensions {
public:
    // The parameters handed to a popup: any values, read back by position and type.
    using Parameters = std::vector<std::any>;

    // Replaces every listener of a UI event (a click, a toggle, a slider, a scroll) with the callback.
    template <class... Args>
    static void SetListener(engine::UIEvent<Args...>& event, std::function<void(Args...)> callback) {
        event.RemoveAllListeners();
        event.AddListener(std::move(callback));
    }

    // The same, then the shared click sound after the callback.
    template <class... Args>
    static void SetListenerWithSound(engine::UIEvent<Args...>& event, std::function<void(Args...)> callback) {
        SetListener(event, std::move(callback));
        event.AddListener([](Args...) { PlayClickSound(); });
    }
    // "Click1" at volume 1 and pitch 1.
    static void PlayClickSound();

    // True with the element when the index lies inside the array and the element holds exactly a
    // T (a text also matches a string literal); otherwise false with T's default. Never throws.
    template <class T>
    static bool TryGetElementAtIndex(const Parameters& array, int index, T& value) {
        value = T{};
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return false;
        const std::any& element = array[static_cast<size_t>(index)];
        if (const T* held = std::any_cast<T>(&element)) {
            value = *held;
            return true;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (const char* const* literal = std::any_cast<const char*>(&element); literal && *literal) {
                value = *literal;
                return true;
            }
        }
        return false;
    }
    // The same for an array that may be missing.
    template <class T>
    static bool TryGetElementAtIndex(const Parameters* array, int index, T& value) {
        if (!array) {
            value = T{};
            return false;
        }
        return TryGetElementAtIndex(*array, index, value);
    }

    // Rounds to `decimals` decimals; an exact half goes to the even neighbour (2.5 to 2, -2.5 to -2).
    static float RoundToDec(float number, int decimals);

    // `count` copies of the character; empty for 0 or less.
    static std::string Repeat(char character, int count);
    // True for empty text and text made only of white space (Unicode spaces included).
    static bool IsNullOrWhiteSpace(std::string_view text);

    // A new object through the JSON form: only what the JSON carries is copied.
    template <class T>
    static T DeepCopy(const T& object) {
        auto copy = engine::JsonRecord::FromJson<T>(engine::JsonRecord::ToJson(object));
        if (!copy) throw std::logic_error("DeepCopy: the JSON form does not read back: " + copy.error());
        return std::move(copy).value();
    }

    // A uniformly chosen element with a fresh unseeded generator; T's default for an empty array.
    template <class T>
    static T GetRandomElement(const std::vector<T>& array) {
        if (array.empty()) return T{};
        engine::Random generator;
        return array[static_cast<size_t>(generator.Next(static_cast<int32_t>(array.size())))];
    }

    // Shuffles in place. A seed gives the same order on every machine and run; without one the
    // order differs from run to run.
    template <class List>
    static void Shuffle(List& list, std::optional<int32_t> seedInt = std::nullopt) {
        engine::Random generator = seedInt ? engine::Random(SeedOf(*seedInt)) : engine::Random();
        KRandomExtensions::Shuffle(generator, list);
    }
    // The same with a text seed, through the first four bytes of the MD5 of its UTF-8 bytes
    // (little-endian, signed). No text: unseeded.
    template <class List>
    static void Shuffle(List& list, const std::optional<std::string>& seed) {
        Shuffle(list, seed ? std::optional<int32_t>(SeedFromText(*seed)) : std::nullopt);
    }
    static int32_t SeedFromText(std::string_view seed);

    // The reward kind of a daily-prize item kind; std::out_of_range naming "dpItemType" for a
    // kind outside the table.
    static RewardType ToRewardType(KDailyPrizeData::DPItemType dpItemType);
    // A reward made in code (the override rule applies): the item's amount plus its time
    // truncated toward zero.
    static Reward ToReward(const KDailyPrizeData::DPRewardItem& dpRewardItem);

    // Destroys every child object of the node.
    static void ClearTransform(engine::GameObject& node);
    // Local position (0, 0, 0) and no rotation; with resetScale also local scale (0, 0, 0).
    static void Reset(engine::GameObject& node, bool resetScale = false);
    static void ParentAndReset(engine::GameObject& node, engine::GameObject* parent, bool resetScale = false);

    // The engine's component lookups, answering whether something was found. The array forms
    // answer true whenever the object exists, as an empty array is still an answer.
    template <class T>
    static bool TryGetComponent(const engine::GameObject* object, T*& component) {
        component = object ? object->GetComponent<T>() : nullptr;
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponentInChildren(const engine::GameObject* object, T*& component) {
        component = object ? object->GetComponentInChildren<T>(true) : nullptr;
        return component != nullptr;
    }
    template <class T>
    static bool TryGetComponents(const engine::GameObject* object, std::vector<T*>& components) {
        components = object ? object->GetComponents<T>() : std::vector<T*>{};
        return object != nullptr;
    }
    template <class T>
    static bool TryGetComponentsInChildren(const engine::GameObject* object, std::vector<T*>& components) {
        components = object ? object->GetComponentsInChildren<T>(true) : std::vector<T*>{};
        return object != nullptr;
    }

private:
    static uint64_t SeedOf(int32_t seedInt) { return static_cast<uint32_t>(seedInt); }
};
