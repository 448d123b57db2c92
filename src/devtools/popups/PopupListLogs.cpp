/*
 * Builds a tall panel with a scroll view and fills it with the text passed to the popup. The
 * template stores handles to the text and the scroll view on the popup; each showing sends a
 * message through the Notifier and then replaces the text.
 */
#include "devtools/popups/PopupListLogs.h"

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Notifier.h"
#include "foundation/messages/SeeLogsPopupOpenedMessage.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"

void PopupListLogs::OnShow(const Parameters& params) {
    PopupBase::OnShow(params);
    CustomEventSystem::Notifier::Instance().Notify(SeeLogsPopupOpenedMessage{});
    // Without a parameter the text is set to empty, so a log from an earlier showing does not stay
    // on screen.
    if (engine::Text* text = logs.get()) text->SetText(params.empty() ? std::string() : PopupText::AsText(params[0]));
}

void PopupListLogs::RegisterTemplate() {
    engine::Templates::Register("PopupListLogs", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<PopupListLogs>(root);
        PlainPopupPanel look;
        look.size = {500, 820};
        look.colour = engine::Color::FromRGBA8(30, 34, 52);
        look.lines = {{"Title", 28, -40, 0}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Logs");
        engine::GameObject* view = engine::DefaultControls::CreateScrollView(parts.panel, "Scroll", {470, 720});
        auto* viewRt = view->GetComponent<engine::RectTransform>();
        // Anchors and pivot sit at the bottom centre, so the 720 high view spans 20 to 740 of the
        // panel's 820 and leaves the top 80 for the title.
        viewRt->SetAnchors({0.5f, 0}, {0.5f, 0});
        viewRt->SetPivot({0.5f, 0});
        viewRt->SetAnchoredPosition({0, 20});
        auto* scroll = view->GetComponent<engine::ScrollRect>();
        engine::GameObject* text = engine::DefaultControls::CreateText(&scroll->content()->gameObject(), "Logs", "", 14);
        auto* t = text->GetComponent<engine::Text>();
        t->SetAlignment(engine::TextAnchor::UpperLeft);
        t->SetRaycastTarget(false);
        // Only the height follows the text, so a longer log makes the content taller and not
        // wider.
        text->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        popup->logs = t->handle<engine::Text>();
        popup->scroll = scroll->handle<engine::ScrollRect>();
        DebugPopupLook::Finish(root, *parts.panel, *popup);
    });
}
