/*
 * Collecting hands this gift to the shared collectables controller.
 */
#include "liveops/WomensDayGift.h"

#include "liveops/CollectablesController.h"

void WomensDayGift::Collect() { CollectablesController::Collect(*this); }
