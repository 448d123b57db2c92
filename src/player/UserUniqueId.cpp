/*
 * Resolves an id on the spot, treating empty stored text as none.
 */
#include "player/UserUniqueId.h"

#include "foundation/DeviceInfo.h"

std::string UserUniqueId::Get() {
    std::string value;
    return TryGet(value) ? value : DeviceInfo::GetDeviceID();
}
