/*
 * Builds and runs the popup that explains master levels, in two variants picked by one flag. Build
 * is registered as the popup type's template and fills in the handles that the later calls use.
 * OnShow takes the variant from its first parameter and captions the button to match. PlayButton
 * then reads the same flag to choose between just closing and closing with the level start popup
 * queued behind.
 */
#include "levelflow/popups/PopupMasterLevelInfo.h"

#include "engine/Templates.h"
#include "foundation/KLocalization.h"
#include "gameplay/KMetaData.h"
#include "levelflow/popups/SpecialLevelArt.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

using engine::GameObject;

namespace {

void Build(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<PopupMasterLevelInfo>(root);
    PlainPopupPanel look;
    look.size = {480, 440};
    look.colour = SpecialLevelArt::kPanelColour;
    // parts.lines and parts.buttons are read below by index, in the order given here, so a new
    // entry belongs at the end or the indexes must move with it.
    look.lines = {{"Title", 34, -50}, {"Description", 22, -250, 110}};
    look.buttons = {{"ButtonPlay", KLocalization::Get("play", true), 0, 200,
                     PlainPopupPanel::Call(*popup, &PopupMasterLevelInfo::PlayButton)}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    parts.lines[0]->SetText(KLocalization::Get("master_level_info_title"));
    parts.lines[1]->SetText(KLocalization::Get("master_level_info_text"));
    popup->playButton = parts.buttons[0];
    if (auto* label = parts.buttons[0]->gameObject().GetComponentInChildren<engine::Text>())
        popup->playButtonText = label->handle<engine::Text>();
    popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
    // Three stars over the text: a master level is played for its stars again.
    GameObject* stars = SpecialLevelArt::Box(*parts.panel, "Stars", {300, 90}, {0, 50});
    // The middle star is larger and raised: i = 0, 1, 2 gives x = -90, 0, 90, sizes 60, 80, 60 and
    // heights 0, 10, 0.
    for (int i = 0; i < 3; ++i)
        SpecialLevelArt::Picture(*stars, "Star" + std::to_string(i + 1), "Star", {i == 1 ? 80.f : 60.f, i == 1 ? 80.f : 60.f},
                                 {static_cast<float>(i - 1) * 90.f, i == 1 ? 10.f : 0.f});
    popup->popupBaseAnimator = PopupText::DefaultAnimator(root, "PopupDefault");
}

}  // namespace

void PopupMasterLevelInfo::RegisterTemplate() {
    engine::Templates::Register(
        std::string(KSingletonePopupController::PopupTypeName(PopupType::PopupMasterLevelInfo)), Build);
}

void PopupMasterLevelInfo::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    // The next master level is drawn from the sequence's first pool.
    KPlayerPrefs::SetSequenceIndex(0);
    // Reset before the lookup, so that a show without the parameter ends up as the play variant
    // and not with the answer of an earlier show.
    openedFromInfo = false;
    Extensions::TryGetElementAtIndex(params, 0, openedFromInfo);
    if (auto* label = playButtonText.get()) label->SetText(KLocalization::Get(openedFromInfo ? "ok" : "play", true));
}

void PopupMasterLevelInfo::PlayButton() {
    // A second tap while it leaves must not queue a second level.
    if (isClosing) return;
    isClosing = true;
    PopupBase::Close();
    // Both variants have closed by now; what follows is for the play variant.
    if (openedFromInfo) return;
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupLater(PopupType::PopupLevelPlay, {KMetaData::GetMasterLevel(), false, true}, true);
}
