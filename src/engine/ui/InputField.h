#pragma once

#include "engine/ui/Text.h"
#include <string>

#include "engine/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry: a click focuses it, typed text is appended (filtered by the content
// type and cut at the character limit), Backspace removes the last character, Return submits
// and the back key or a press elsewhere ends editing. Its text component shows the text (or
// dots for a password) with a blinking caret; the placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ICancelHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    // Characters (not bytes); 0 means no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return type_; }
    void SetContentType(ContentType t) { type_ = t; }
    Text* textComponent() const { return text_component_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keeps the characters that the content type allows at the end of `current`.
    std::string Filter(const std::string& current, const std::string& typed) const;

    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;
    void OnCancel() override { DeactivateInputField(); }
    void OnDisable() override;

private:
    void Set(const std::string& t, bool notify);
    void Refresh();

    std::string text_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    Handle<Text> text_component_;
    Handle<Graphic> placeholder_;
    bool focused_ = false;
    float blinkStart_ = 0;
};

}  // namespace engine
