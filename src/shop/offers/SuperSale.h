#pragma once

#include "shop/offers/RemoteOffer.h"

// The super-sale offer. So far only its presence: a running one is in the offer list.
class SuperSale : public RemoteOffer {};
