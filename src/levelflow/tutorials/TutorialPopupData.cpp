/*
 * Files the parameters under the type each std::any actually holds, so a lookup by exact type in
 * TryGet always meets a matching any_cast.
 */
#include "levelflow/tutorials/TutorialPopupData.h"

#include "engine/Log.h"

TutorialPopupData::TutorialPopupData(const Extensions::Parameters& parameters) {
    for (const std::any& parameter : parameters) {
        if (!parameter.has_value()) continue;
        auto [it, added] = parametersByType.insert_or_assign(std::type_index(parameter.type()), parameter);
        if (!added)
            engine::Log::Error(std::string("TutorialPopupData already contains a parameter of type ") +
                               parameter.type().name() + ", overwriting");
    }
}
