#pragma once

#include "shop/IAdType.h"

// The rewarded advertisement that pays the colour-sort undo offer.
class UndoAd : public IAdType {
public:
    static constexpr const char* Name = "UndoAd";
    UndoAd() : IAdType(Name, false) {}
};
