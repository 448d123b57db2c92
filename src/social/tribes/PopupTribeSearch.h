#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shell/popups/KPopup.h"
#include "social/tribes/TribeSelection.h"

// Tribes found by a search text, as cards to join from.
class PopupTribeSearch : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupTribeSearch";
    // Tribe names are free text of other players; the field takes no more than this.
    static constexpr int kSearchLimit = 30;
    static void RegisterTemplate();

    engine::Handle<engine::Button> searchButton;
    engine::Handle<engine::InputField> searchInput;
    engine::Handle<engine::GameObject> content;
    std::vector<engine::Handle<TribeSelection>> existingTribes, pool;

    void OnShow(const Parameters& params) override;
    // Asks for the tribes of the text; nothing while a search runs or for an empty text.
    void ShowTeams();
    void Close();
    void Hide() override;
};
