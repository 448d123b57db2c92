#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Endpoints.h"

namespace standin {

// The start-up's endpoints: the remote configurations (none
// configured: every asked key is unknown) and the advertisement segmentation.
void AddConfigEndpoints(Endpoints& endpoints);

// Configurations as key and JSON text, in the order the stand-in answers them.
using RemoteConfigList = std::vector<std::pair<std::string, std::string>>;
// The stand-in's clock: the local wall-clock time as seconds since 1970-01-01 00:00.
using WallClock = std::function<int64_t()>;
int64_t MachineWallClock();
// A configuration text with every string member that reads "now", "now+2d", "now-3h",
// "now+90m" or "now+30s" replaced by that moment of the clock as ISO 8601 local time
// ("2026-03-12T09:30:00"), so a window can be set relative to when it is asked for. Text that
// is not JSON comes back unchanged.
std::string ResolveRelativeDates(const std::string& configText, int64_t wallClockSeconds);
// "GetRemoteConfig" answering those of the configurations that were asked for, in the list's
// order whatever the order asked (as the backend does), in the string envelope; relative dates
// are resolved on the clock at each answer.
Endpoints::Handler RemoteConfigsInOrder(RemoteConfigList configs, WallClock clock = MachineWallClock);
// The same in the map's (key) order.
Endpoints::Handler RemoteConfigs(std::map<std::string, std::string> configs);

}  // namespace standin
