#pragma once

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
// "GetRemoteConfig" answering those of the configurations that were asked for, in the list's
// order whatever the order asked (as the backend does), in the string envelope.
Endpoints::Handler RemoteConfigsInOrder(RemoteConfigList configs);
// The same in the map's (key) order.
Endpoints::Handler RemoteConfigs(std::map<std::string, std::string> configs);

}  // namespace standin
