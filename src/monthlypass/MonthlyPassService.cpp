#include "monthlypass/MonthlyPassService.h"

#include "foundation/InternetConnectivity.h"
#include "monthlypass/MonthlyPassDao.h"

namespace MonthlyPass::Logic {

bool MonthlyPassService::Offline() const {
    return !_config || !InternetConnectivity::Check();
}

}  // namespace MonthlyPass::Logic
