#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/JsonRecord.h"
#include "monthlypass/quests/QuestTier.h"

namespace MonthlyPass::Logic {

// One value per tier. Only Bronze, Silver and Gold are keys: any other tier (a broken saved
// state) fails the lookup instead of reading a neighbour.
template <class T>
class QuestTierMap {
public:
    QuestTierMap() = default;
    QuestTierMap(T bronze, T silver, T gold)
        : values_{std::move(bronze), std::move(silver), std::move(gold)} {}

    const T& operator[](QuestTier tier) const {
        auto index = static_cast<int32_t>(tier) - static_cast<int32_t>(QuestTier::Bronze);
        if (index < 0 || index > 2) {
            throw std::out_of_range("The tier " + std::to_string(static_cast<int32_t>(tier)) +
                                    " is not present in the tier map.");
        }
        return values_[static_cast<size_t>(index)];
    }

    bool operator==(const QuestTierMap&) const = default;

private:
    T values_[3]{};
};

// The count needed to finish each tier; goals are per tier, not cumulative.
using QuestTierGoals = QuestTierMap<int32_t>;
// The XP the pass grants for finishing each tier.
using QuestTierXpRewards = QuestTierMap<int32_t>;

}  // namespace MonthlyPass::Logic

// {"bronze": .., "silver": .., "gold": ..}; the keys are read in any letter case.
template <class T>
struct engine::JsonCodec<MonthlyPass::Logic::QuestTierMap<T>> {
    using Map = MonthlyPass::Logic::QuestTierMap<T>;
    using Tier = MonthlyPass::Logic::QuestTier;
    static constexpr const char* kKeys[3] = {"bronze", "silver", "gold"};

    static Json Write(const Map& map) {
        Json out = Json::object();
        out[kKeys[0]] = JsonCodec<T>::Write(map[Tier::Bronze]);
        out[kKeys[1]] = JsonCodec<T>::Write(map[Tier::Silver]);
        out[kKeys[2]] = JsonCodec<T>::Write(map[Tier::Gold]);
        return out;
    }
    static bool Read(const Json& j, Map& out, JsonReadContext& c) {
        if (!j.is_object()) return c.Fail(std::string("expected an object, got ") + j.type_name());
        T values[3] = {out[Tier::Bronze], out[Tier::Silver], out[Tier::Gold]};
        for (auto it = j.begin(); it != j.end(); ++it) {
            for (size_t k = 0; k < 3; ++k) {
                if (!detail::EqualsIgnoringCase(it.key(), kKeys[k]) || it.value().is_null()) continue;
                c.PushMember(it.key());
                bool ok = JsonCodec<T>::Read(it.value(), values[k], c);
                c.Pop();
                if (!ok) return false;
            }
        }
        out = Map(std::move(values[0]), std::move(values[1]), std::move(values[2]));
        return true;
    }
};
