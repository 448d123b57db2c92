#pragma once

#include <string>
#include <string_view>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace MonthlyPass::View {

// Adds the typed progress to each of the pass's three current quests and uploads the record; a
// failed upload takes the progress back.
class MonthlyPassAddQuestProgressPopup : public DebugPopupBase {
public:
    engine::Handle<engine::Text> questTitle1;
    engine::Handle<engine::Text> questTitle2;
    engine::Handle<engine::Text> questTitle3;
    engine::Handle<engine::InputField> progressInput1;
    engine::Handle<engine::InputField> progressInput2;
    engine::Handle<engine::InputField> progressInput3;
    engine::Handle<engine::Button> addButton;

    PopupType popupType() const override { return PopupType::MonthlyPassAddQuestProgressPopup; }
    void OnShow(const Parameters& params) override;

    void Update() override;

    void Initialize();
    void Add();
    // "DestroyBlueMarblesQuest" reads "Destroy Blue Marbles Quest".
    static std::string QuestLabel(std::string_view type);
    static void RegisterTemplate();

private:
    bool inputWasFocused_[3] = {};
};

}  // namespace MonthlyPass::View
