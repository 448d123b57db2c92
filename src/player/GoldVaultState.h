#pragma once

#include <cstdint>

// The gold vault's state.
enum class GoldVaultState : int32_t { Unavailable = 0, Ready = 1, Progressing = 2, Complete = 3 };
