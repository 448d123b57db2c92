/*
 * Adds up level record fields that are chosen by name at run time. For each name a small visitor
 * is walked over the record and keeps the value of the field that matches, which the caller then
 * adds or reports.
 */
#include "gameplay/specials/SpecialBallEffect.h"

#include <numeric>
#include <type_traits>

#include "engine/Log.h"
#include "gameplay/KLevel.h"

namespace {

// Reads one field of the level record by its name.
struct FieldByName {
    const std::string& name;
    bool numeric = false;
    float value = 0;

    // A field that matches by name but has another type, such as an int, leaves numeric false, so
    // it is logged just like a missing name.
    template <class T, class... Rest>
    void field(const char* fieldName, T& member, Rest&&...) {
        if (name != fieldName) return;
        if constexpr (std::is_same_v<T, float>) {
            numeric = true;
            value = member;
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            numeric = true;
            value = std::accumulate(member.begin(), member.end(), 0.0f);
        }
    }
};

}  // namespace

float SpecialBallEffect::GetPercentageToShow(const KLevel& currentLevel) const {
    KLevel& level = const_cast<KLevel&>(currentLevel);  // the field walk only reads
    float sum = 0;
    for (const std::string& name : percentageParts) {
        // A fresh reader for each name keeps an earlier match from counting again.
        FieldByName reader{name};
        level.JsonFields(reader);
        if (reader.numeric)
            sum += reader.value;
        else
            engine::Log::Error("Non existant field detected in the pool!");
    }
    return sum;
}
