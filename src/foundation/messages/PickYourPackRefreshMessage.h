#pragma once

namespace CustomEventSystem {

// Pick-your-pack changed after a purchase.
struct PickYourPackRefreshMessage {};

}  // namespace CustomEventSystem
