#pragma once

#include "liveops/LiveOpsService.h"

// The super sale of the remote live-ops service; its content joins it with the offers.
class SuperSale : public LiveOpsService::Offer {};
