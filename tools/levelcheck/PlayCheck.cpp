#include "PlayCheck.h"

namespace levelcheck {

PlayCheck::Report PlayCheck::Run(const ShippedLevels&) {
    return Report{{"play check: not available until the level simulator exists"}, 0};
}

}  // namespace levelcheck
