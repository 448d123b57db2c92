#pragma once

namespace CustomEventSystem {

// A deep link asks for the colour-sort event.
struct DeepLinkShowAlchemistMessage {};

}  // namespace CustomEventSystem
