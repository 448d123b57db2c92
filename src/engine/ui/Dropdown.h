#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;
class Text;

// A control that shows one chosen option of a list. A click opens the list below it ("List",
// one button "Item <i>" for each option, under "List/Viewport/Content" when the list scrolls because
// it would reach below the screen); choosing an option closes the list, shows it in the caption
// and calls `onValueChanged` with its index when the choice changed.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    UIEvent<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The option shown, empty without options.
    std::string captionText() const;
    void SetCaptionText(Text* caption);

    bool IsExpanded() const { return list_.get() != nullptr; }
    void Show();
    void Hide();

    // Builds a dropdown with a caption ("Label") and an arrow under `parent`.
    static GameObject* Create(GameObject* parent, const std::string& name, float width = 240, float height = 40);
    // The same parts on an existing object.
    static Dropdown* Build(GameObject& root, float width = 240, float height = 40);

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    void RefreshCaption();
    // The height between the control's bottom and the screen's, in the control's units.
    float RoomBelow();

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> caption_;
    Handle<GameObject> list_;
};

}  // namespace engine
