#include "support/MonthlyPassStoreFixture.h"

#include <gtest/gtest.h>

#include <chrono>

#include "MonthlyPassPaths.h"
#include "backend/economy/Authorization.h"
#include "monthlypass/MonthlyPassDao.h"

namespace testsupport {

using MonthlyPass::Logic::MonthlyPassDao;

MonthlyPassStandIn::MonthlyPassStandIn()
    : savedUrl_(MonthlyPassDao::BaseUrl), savedTimeout_(MonthlyPassDao::TimeoutSeconds) {
    if (server.Start() <= 0) ADD_FAILURE() << "the pass store's stand-in could not listen on 127.0.0.1";
    server.SetHoldTime(std::chrono::seconds(3));
    MonthlyPassDao::BaseUrl = server.BaseUrl() + "monthlypass/";
    MonthlyPassDao::TimeoutSeconds = 1;
    Authorization::Instance().Initialize(kUser);
}

MonthlyPassStandIn::~MonthlyPassStandIn() {
    server.Stop();
    MonthlyPassDao::BaseUrl = savedUrl_;
    MonthlyPassDao::TimeoutSeconds = savedTimeout_;
    Authorization::Instance().ResetForTests();
}

void MonthlyPassStandIn::SetData(const std::optional<std::string>& text) {
    standin::MonthlyPassPaths::SetData(server.players(), kUser, text);
}

std::optional<std::string> MonthlyPassStandIn::StoredData() {
    return standin::MonthlyPassPaths::Data(server.players(), kUser);
}

std::vector<standin::SeenRequest> MonthlyPassStandIn::PassRequests() const {
    std::vector<standin::SeenRequest> seen;
    // Matches the prefix anywhere in the path, so requests to the server's other paths are left
    // out and the arrival order stays.
    for (const auto& r : server.Requests())
        if (r.path.find(standin::MonthlyPassPaths::kPrefix) != std::string::npos) seen.push_back(r);
    return seen;
}

}  // namespace testsupport
