#pragma once

#include <string>
#include <vector>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace MonthlyPass::View {

// Replaces the pass's three current quests by quests of the kinds chosen, and uploads the record;
// a failed upload puts quests of the old kinds back.
class MonthlyPassChooseQuestsPopup : public DebugPopupBase {
public:
    engine::Handle<engine::Dropdown> quest1Dropdown;
    engine::Handle<engine::Dropdown> quest2Dropdown;
    engine::Handle<engine::Dropdown> quest3Dropdown;
    engine::Handle<engine::Button> saveButton;

    PopupType popupType() const override { return PopupType::MonthlyPassChooseQuestsPopup; }
    void OnShow(const Parameters& params) override;

    void Initialize();
    void Save();
    // Every quest kind's class name, in declaration order.
    static std::vector<std::string> QuestKindNames();
    static void RegisterTemplate();
};

}  // namespace MonthlyPass::View
