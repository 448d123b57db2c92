/*
 * Collecting goes through the shared template, which needs the concrete gift type.
 */
#include "liveops/BirthdayGift.h"

#include "liveops/CollectablesController.h"

void BirthdayGift::Collect() { CollectablesController::Collect(*this); }
