/*
 * Builds buttons that add, spend or delete currency and inventory through the wallet singleton,
 * and applies a typed balance. The "Set coin" button opens an input popup with SetBalance as its
 * callback; SetBalance parses the text, compares it with the listed balance and issues one add or
 * one spend for the difference.
 */
#include "devtools/menus/EconomyDebugCategoryData.h"

#include <memory>

#include "backend/economy/EconomyWrapper.h"
#include "devtools/menus/DebugMenuSupport.h"
#include "devtools/popups/PopupDialogInput.h"
#include "foundation/TypeLoaderExtensions.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

const bool registered = TypeLoaderExtensions::Register<EconomyDebugCategoryData, IDebugMenu>();

using namespace DebugMenuSupport;
using PopupType = KSingletonePopupController::PopupType;

EconomyWrapper& Wallet() { return EconomyWrapper::Instance(); }

}  // namespace

void EconomyDebugCategoryData::SetBalance(const std::string& text) {
    const auto target = ParseInt(text);
    // Text that is no whole number, or a negative one, changes nothing and shows no message.
    if (!target || *target < 0) return;
    const auto& balances = Wallet().ListOfPLayerBalances();
    if (!balances) return;
    const auto gem = balances->find(EconomyWrapper::Gem);
    // Without a Gem entry there is no difference to work out, so nothing is added or spent.
    if (gem == balances->end()) return;
    const int32_t b = gem->second.Balance;
    // With a balance of 250, a target of 400 gives -150 and adds 150, while a target of 100 gives
    // 150 and spends 150.
    if (b - *target < 1) {
        // Equal balances add 0, which the wrapper ignores.
        Wallet().AddCoin(EconomyWrapper::Gem, *target - b, ReasonDebugTool);
    } else {
        Wallet().SpendCoin(EconomyWrapper::Gem, b - *target, ReasonDebugTool);
    }
}

DebugItemList EconomyDebugCategoryData::CreateItems() {
    (void)registered;
    const std::vector<std::string> play{kPlay};
    return {
        Button("Add shooter coins 100", [] { Wallet().AddCoin(EconomyWrapper::Gem, 100, ReasonDebugTool); }, play),
        Button("Remove shooter coins 100", [] { Wallet().SpendCoin(EconomyWrapper::Gem, 100, ReasonDebugTool); }, play),
        Button("Delete coins", [] { Wallet().DeleteCoins(); }, play),
        Button("Delete inventory", [] { Wallet().DeleteInventory(); }, play),
        Button("Delete coins + inventory", [] { Wallet().DeleteEverything(); }, play),
        Button("Set coin",
               [] {
                   if (auto* popups = KSingletonePopupController::Instance())
                       popups->ShowPopupLater(PopupType::PopupDialogInput,
                                              {PopupDialogInput::TextAction(&EconomyDebugCategoryData::SetBalance)},
                                              false);
               }),
    };
}
