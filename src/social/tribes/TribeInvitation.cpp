/*
 * Builds the template of an invitation row and fills a row with a text, an emblem and an answer
 * callback. The registered builder lays out the parts and stores handles to them on the component,
 * and Init works through those handles alone, skipping a part whose handle is empty. A press on
 * either button reports the answer through the callback and then hides the row.
 */
#include "social/tribes/TribeInvitation.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Extensions.h"
#include "foundation/KLocalization.h"
#include "social/tribes/TribeSelection.h"

void TribeInvitation::RegisterTemplate() {
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({480, 74});
        root.AddComponent<engine::Image>()->SetColor(Color::FromRGBA8(84, 120, 96));
        auto* row = root.AddComponent<TribeInvitation>();
        engine::GameObject* emblem =
            engine::DefaultControls::CreateImage(&root, "TribeImage", {56, 56}, Color::White());
        engine::PlaceAt(emblem, {0.5f, 0.5f}, {56, 56}, {-200, 0});
        row->tribeImage = emblem->GetComponent<engine::Image>()->handle<engine::Image>();
        row->invitationText =
            TribeViews::PlainLabel(&root, "InvitationText", 18, {240, 60}, {-30, 0}, Color::White());
        auto button = [&](const char* name, const std::string& label, float x) {
            engine::GameObject* object = engine::DefaultControls::CreateButton(&root, name, label, {70, 44});
            engine::PlaceAt(object, {0.5f, 0.5f}, {70, 44}, {x, 0});
            return object->GetComponent<engine::Button>()->handle<engine::Button>();
        };
        // Counted from the row's centre, this button spans 90 to 160 and the next one 165 to 235,
        // inside the row's edge at 240. The text ends at 90, so widening it would push it into
        // this button.
        row->yesButton = button("YesButton", KLocalization::Get("tribe_accept"), 125);
        row->noButton = button("NoButton", KLocalization::Get("tribe_refuse"), 200);
    });
}

void TribeInvitation::Init(const std::string& text, engine::SpritePtr tribeImageSprite,
                           std::function<void(bool)> callback) {
    if (auto* t = invitationText.get()) t->SetText(text);
    if (tribeImageSprite)
        if (auto* image = tribeImage.get()) image->SetSprite(tribeImageSprite);
    for (const bool accept : {true, false}) {
        engine::Button* button = accept ? yesButton.get() : noButton.get();
        if (!button) continue;
        Extensions::SetListener(button->onClick,
                                std::function<void()>([self = handle<TribeInvitation>(), callback, accept] {
                                    // The callback runs before the hiding and might destroy the
                                    // row, so the row is looked up through its handle afterwards;
                                    // a null result just ends the press.
                                    if (callback) callback(accept);
                                    if (auto* row = self.get()) row->gameObject().SetActive(false);
                                }));
    }
}
