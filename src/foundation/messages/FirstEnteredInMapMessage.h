#pragma once

namespace CustomEventSystem {

// The home screen or the map started for the first time in this run.
struct FirstEnteredInMapMessage {};

}  // namespace CustomEventSystem
