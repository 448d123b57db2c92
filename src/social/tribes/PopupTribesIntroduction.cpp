/*
 * Builds the introduction popup with its texts, a row of tribe emblems and an explore button, and
 * connects it to the code that opened it. Texts and emblems are set once, while the template is
 * built, so OnShow deals only with the callbacks passed in its parameters. The opener decides what
 * exploring means; the popup merely plays its out animation before handing over.
 */
#include "social/tribes/PopupTribesIntroduction.h"

#include "engine/Templates.h"
#include "engine/ui/Placement.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "social/tribes/TribePopupLayout.h"
#include "social/tribes/Tribes.h"
#include "social/tribes/TribesReferences.h"

void PopupTribesIntroduction::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupTribesIntroduction>(root);
        PlainPopupPanel look;
        look.size = {480, 520};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        const PlainPopupPanel::Parts parts = look.Build(root);
        popup->titleText = TribePopupLayout::Label(parts.panel, "Title", 34, {440, 56}, {0, -55});
        popup->titleText->SetText(KLocalization::Get("tribes_introduction_title"));
        popup->infoText = TribePopupLayout::Label(parts.panel, "Info", 24, {440, 140}, {0, -150});
        popup->infoText->SetText(KLocalization::Get("tribes_introduction_text"));
        engine::GameObject* icons = engine::CreatePlaced(parts.panel, "Icons", {0.5f, 1}, {420, 90}, {0, -300});
        const auto& emblems = Tribes::References().GetSelectableIcons(true);
        // Shows at most four emblems, fewer if the list is shorter. Positions run from x = -150
        // for i = 0 to 150 for i = 3, so a full row is centred in the 420 wide strip.
        for (size_t i = 0; i < 4 && i < emblems.size(); ++i)
            TribePopupLayout::Picture(icons, "Icon" + std::to_string(i), {80, 80},
                                      {-150.0f + 100.0f * static_cast<float>(i), -45})
                ->SetSprite(emblems[i]);
        popup->iconsContent = icons->handle();
        popup->exploreButton =
            TribePopupLayout::Button(parts.panel, "ExploreButton", KLocalization::Get("tribes_explore"), {220, 64}, {0, -440});
        popup->closeButton = PopupText::CloseButton(*parts.panel)->GetComponent<engine::Button>()->handle<engine::Button>();
        PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void PopupTribesIntroduction::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    std::function<void()> explored, shown;
    // The explore callback at index 0 is required: without it the method ends here, and the second
    // callback is not run either.
    if (!Extensions::TryGetElementAtIndex(params, 0, explored) || !explored) return;
    // Index 1 is optional and runs at once, as the popup opens.
    if (Extensions::TryGetElementAtIndex(params, 1, shown) && shown) shown();
    if (auto* explore = exploreButton.get())
        Extensions::SetListener(explore->onClick, std::function<void()>([self = handle<PopupTribesIntroduction>(), explored] {
                                    // The listener holds a handle, not a pointer, so a popup that
                                    // is already gone only skips the animation.
                                    if (auto* popup = self.get())
                                        if (auto* a = popup->gameObject().GetComponent<engine::Animator>()) a->Play("PopupDefault_out", -1, 0);
                                    // Runs whether or not the popup or its animator was found.
                                    explored();
                                }));
}
