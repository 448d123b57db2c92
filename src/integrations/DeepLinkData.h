#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Reward.h"

// One stored deep link of the current generation; its field names are its JSON names.
struct DeepLinkData {
    enum class DeepLinkServerResponseStatus : int32_t {
        NotSynced = 0,
        ShouldGiveReward = 1,
        AlreadyClaimedReward = 2,
        LinkReachedMaxAmount = 3,
        Invalid = 4,
    };

    std::string DeepLinkID;
    std::optional<std::string> OpenAfter;
    std::optional<std::vector<Reward>> Rewards;
    bool Consumed = false;
    // The backend's "resultNumber", kept as it came.
    DeepLinkServerResponseStatus Status = DeepLinkServerResponseStatus::NotSynced;
    std::string UrlDataPart;

    // Not yet consumed, and either without rewards or answered by the backend.
    bool CanBeConsumed() const {
        return !Consumed && (!Rewards || Rewards->empty() || Status != DeepLinkServerResponseStatus::NotSynced);
    }
    bool HasRewards() const { return Rewards && !Rewards->empty(); }

    template <class F>
    void JsonFields(F& f) {
        f.field("DeepLinkID", DeepLinkID);
        f.field("OpenAfter", OpenAfter);
        f.field("Rewards", Rewards);
        f.field("Consumed", Consumed);
        f.field("Status", Status);
        f.field("UrlDataPart", UrlDataPart);
    }
};
