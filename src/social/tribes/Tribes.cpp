#include "social/tribes/Tribes.h"

#include "foundation/KGameSettings.h"
#include "foundation/PlatformInfo.h"

void Tribes::Init() {
    if (PlatformInfo::IsFbPlatform()) return;
    ++inits;
    if (!KGameSettings::tribesEnabled) TribeID.reset();
}
