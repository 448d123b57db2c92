#pragma once

#include <vector>

#include "foundation/Reward.h"

namespace engine {
class Transform;
}

// Something whose rewards the preview bubble can show.
class IRewardPreviewable {
public:
    virtual ~IRewardPreviewable() = default;
    virtual engine::Transform* Point() = 0;
    virtual std::vector<Reward> Rewards() = 0;
    virtual void PreviewOpen() = 0;
    virtual void PreviewClose() = 0;
};
