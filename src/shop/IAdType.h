#pragma once

#include <string>
#include <utility>

// One kind of rewarded advertisement: its type name, which is also its placement's name in the
// segmentation's advertisement data, and whether it pays out in stages. The advertisement
// manager makes one of each at start.
class IAdType {
public:
    IAdType(std::string adType, bool hasStages) : adType_(std::move(adType)), hasStages_(hasStages) {}
    virtual ~IAdType() = default;

    const std::string& adType() const { return adType_; }
    bool hasStages() const { return hasStages_; }

private:
    std::string adType_;
    bool hasStages_;
};
