#pragma once

namespace MonthlyPass::View {

// The templates of the pass's own popups and views.
class MonthlyPassTemplates {
public:
    static void Register();
};

}  // namespace MonthlyPass::View
