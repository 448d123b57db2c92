#pragma once

namespace CustomEventSystem {

// The gold vault's state was set; the vault's button and popup read the new one from KPlayer.
struct GoldVaultStateUpdatedMessage {};

}  // namespace CustomEventSystem
