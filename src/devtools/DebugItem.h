#pragma once

#include <memory>
#include <string>

#include "devtools/IDebugMenu.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

// One element of a page of the debug panel.
class IDebugItem {
public:
    virtual ~IDebugItem() = default;
    virtual void SceneLoaded(const std::string& sceneName) = 0;
    // Not hidden for the scene: only these take room in the page's frame.
    virtual bool IsShown() const = 0;
};

// An element made from a copy of a template control under the page's root, shown only in the
// scenes its data lists.
template <class T>
class DebugItem : public IDebugItem {
public:
    DebugItem(const std::string& templateName, engine::GameObject& root, std::shared_ptr<const DebugItemData> data)
        : data(std::move(data)) {
        if (engine::GameObject* copy = engine::Templates::Instantiate(templateName, &root))
            if (T* control = copy->GetComponentInChildren<T>(true)) myComponent = control->template handle<T>();
    }
    void SceneLoaded(const std::string& sceneName) override {
        if (T* control = myComponent.get()) control->gameObject().SetActive(data->ActiveInScene(sceneName));
    }

    bool IsShown() const override {
        const T* control = myComponent.get();
        return control && control->gameObject().activeSelf();
    }

    const engine::Handle<T>& component() const { return myComponent; }

protected:
    engine::Handle<T> myComponent;
    const std::shared_ptr<const DebugItemData> data;
};

// The element's background takes the item's colour, white without one.
void PaintDebugElement(engine::GameObject& element, const std::optional<engine::Color>& color);

class DebugButton : public DebugItem<engine::Button> {
public:
    DebugButton(const std::string& templateName, engine::GameObject& root, std::shared_ptr<const DebugButtonData> data);
};

class DebugInput : public DebugItem<engine::InputField> {
public:
    DebugInput(const std::string& templateName, engine::GameObject& root, std::shared_ptr<const DebugInputData> data);
};

class DebugDropDown : public DebugItem<engine::Dropdown> {
public:
    DebugDropDown(const std::string& templateName, engine::GameObject& root,
                  std::shared_ptr<const DebugDropDownData> data);
};
