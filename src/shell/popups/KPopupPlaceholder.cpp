#include "shell/popups/KPopupPlaceholder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

std::function<void(KPopupPlaceholder::PopupType)> KPopupPlaceholder::onClosed;

namespace {

void Build(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetSortingOrder(100);
    auto* popup = root.AddComponent<KPopupPlaceholder>();
    DefaultControls::CreatePanel(&root, "BlackFader", Color{0, 0, 0, 0.6f});
    GameObject* panel = DefaultControls::CreateImage(&root, "Panel", {440, 300}, Color::FromRGBA8(46, 52, 78));
    GameObject* title = DefaultControls::CreateText(panel, "Title", "", 30);
    auto* titleRt = title->GetComponent<engine::RectTransform>();
    titleRt->SetAnchors({0, 1}, {1, 1});
    titleRt->SetSizeDelta({-20, 120});
    titleRt->SetAnchoredPosition({0, -80});
    popup->title = title->GetComponent<engine::Text>()->handle<engine::Text>();
    GameObject* close = DefaultControls::CreateButton(panel, "ButtonClose", "OK", {180, 64});
    auto* closeRt = close->GetComponent<engine::RectTransform>();
    closeRt->SetAnchors({0.5f, 0}, {0.5f, 0});
    closeRt->SetAnchoredPosition({0, 60});
    auto* button = close->GetComponent<engine::Button>();
    popup->closeButton = button->handle<engine::Button>();
    auto self = popup->handle<KPopupPlaceholder>();
    button->onClick.AddListener([self] {
        if (auto* p = self.get()) p->Hide();
    });
}

}  // namespace

void KPopupPlaceholder::Install() { engine::Templates::Register(KSingletonePopupController::PlaceholderTemplate, Build); }

void KPopupPlaceholder::Uninstall() { engine::Templates::Unregister(KSingletonePopupController::PlaceholderTemplate); }

void KPopupPlaceholder::OnShow(const Parameters&) {}

void KPopupPlaceholder::Start() {
    PopupType type = StandsFor();
    std::string name(KSingletonePopupController::PopupTypeName(type));
    if (auto* t = title.get()) t->SetText(name);
    engine::Log::Info("Popup " + name + " is shown as a placeholder");
}

KPopupPlaceholder::PopupType KPopupPlaceholder::StandsFor() const {
    auto* manager = KSingletonePopupController::Instance();
    if (!manager) return PopupType::None;
    for (const auto& element : manager->popupStack.elements())
        if (element->popupObject.get() == &gameObject()) return element->type;
    return PopupType::None;
}

void KPopupPlaceholder::Hide() {
    PopupType type = StandsFor();
    if (auto* manager = KSingletonePopupController::Instance(); manager && type != PopupType::None)
        manager->ClosePopupByType(type);
    else
        GameObject::Destroy(&gameObject());
    if (onClosed) onClosed(type);
}
