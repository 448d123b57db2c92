/*
 * Fills in the controls of a debug page. Each constructor lets its base class copy a template
 * control under the page's root, then writes the data's label, colour and callback into that copy.
 * When no control came out of the template the handle is empty and the constructor returns early.
 * The listeners capture the shared data, so it lives as long as they do, even past the element
 * object.
 */
#include "devtools/DebugItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PaintDebugElement(engine::GameObject& element, const std::optional<engine::Color>& color) {
    if (auto* image = element.GetComponent<engine::Image>()) image->SetColor(color.value_or(engine::Color::White()));
}

DebugButton::DebugButton(const std::string& templateName, engine::GameObject& root,
                         std::shared_ptr<const DebugButtonData> data)
    : DebugItem(templateName, root, data) {
    engine::Button* button = myComponent.get();
    if (!button) return;
    // Named after its label, so a page's elements are found by path.
    button->gameObject().SetName(data->Text);
    // Clears whatever the template's button carried, so a press runs only this item's action.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([data] {
        if (data->OnClick) data->OnClick();
    });
    if (auto* label = button->gameObject().GetComponentInChildren<engine::Text>(true)) label->SetText(data->Text);
    PaintDebugElement(button->gameObject(), data->Color);
}

DebugInput::DebugInput(const std::string& templateName, engine::GameObject& root,
                       std::shared_ptr<const DebugInputData> data)
    : DebugItem(templateName, root, data) {
    engine::InputField* field = myComponent.get();
    if (!field) return;
    // An empty placeholder falls back to "Input", so the object is not left without a name.
    field->gameObject().SetName(data->Placeholder.empty() ? "Input" : data->Placeholder);
    PaintDebugElement(field->gameObject(), data->Color);
    // The field's end of editing: its whole text once it loses focus, not every keystroke.
    field->onEndEdit.AddListener([data](const std::string& text) {
        if (data->OnChange) data->OnChange(text);
    });
    if (auto* hint = dynamic_cast<engine::Text*>(field->placeholder())) hint->SetText(data->Placeholder);
}

DebugDropDown::DebugDropDown(const std::string& templateName, engine::GameObject& root,
                             std::shared_ptr<const DebugDropDownData> data)
    : DebugItem(templateName, root, data) {
    engine::Dropdown* dropdown = myComponent.get();
    if (!dropdown) return;
    dropdown->gameObject().SetName("Dropdown");
    PaintDebugElement(dropdown->gameObject(), data->Color);
    dropdown->ClearOptions();
    dropdown->AddOptions(data->Options);
    // Set after the options it points into, without notifying and before the listener exists, so
    // building a page never reports a choice the tester did not make.
    dropdown->SetValueWithoutNotify(data->SelectedIndex);
    dropdown->onValueChanged.AddListener([data](int index) {
        if (data->OnChange) data->OnChange(index);
    });
}
