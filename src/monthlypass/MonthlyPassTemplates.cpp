#include "monthlypass/MonthlyPassTemplates.h"

#include "monthlypass/MonthlyPassBuyPremiumPopup.h"
#include "monthlypass/MonthlyPassPremiumActivatedPopup.h"

namespace MonthlyPass::View {

void MonthlyPassTemplates::Register() {
    MonthlyPassBuyPremiumPopup::RegisterTemplate();
    MonthlyPassPremiumActivatedPopup::RegisterTemplate();
}

}  // namespace MonthlyPass::View
