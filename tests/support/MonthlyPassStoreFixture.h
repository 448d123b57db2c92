#pragma once

#include <optional>
#include <string>
#include <vector>

#include "StandIn.h"

namespace testsupport {

// The pass store's stand-in on a free port of 127.0.0.1 with the pass store pointed at it (1 s
// limit, a held answer comes after 3 s) and the economy service's user id set to `kUser`, which
// needs encoding in a query. The address, the limit and the authorisation are put back after.
class MonthlyPassStandIn {
public:
    static constexpr const char* kUser = "pass player+1&x=é/";

    MonthlyPassStandIn();
    ~MonthlyPassStandIn();
    MonthlyPassStandIn(const MonthlyPassStandIn&) = delete;
    MonthlyPassStandIn& operator=(const MonthlyPassStandIn&) = delete;

    // The record text the stand-in holds for `kUser`; nothing: it holds none.
    void SetData(const std::optional<std::string>& text);
    std::optional<std::string> StoredData();
    // The requests on the pass store's paths, in arrival order.
    std::vector<standin::SeenRequest> PassRequests() const;

    standin::StandIn server;

private:
    std::string savedUrl_;
    int savedTimeout_;
};

}  // namespace testsupport
