/*
 * Keeps the text of a one-line entry and mirrors it in a label with a blinking caret. While the
 * field is focused, each update passes typed input through the filter, applies Backspace, stores
 * the result and then handles Return. Text changes go through one setter, which redraws the label
 * before it tells listeners. Focus ends in one method too, whether by submit, deselection, cancel
 * or disabling.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// UTF-8 code points of `s`, each as its bytes.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A byte that
        // fits no pattern counts as one character, so the loop moves on through malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// The cast matters because std::isalpha is undefined for negative values other than EOF, which a
// plain char above 0x7F can be.
bool IsAsciiLetter(const std::string& cp) { return cp.size() == 1 && std::isalpha(static_cast<unsigned char>(cp[0])); }
bool IsDigit(const std::string& cp) { return cp.size() == 1 && std::isdigit(static_cast<unsigned char>(cp[0])); }

}  // namespace

void InputField::SetTextComponent(Text* t) {
    text_component_ = t ? t->handle<Text>() : Handle<Text>();
    // With markup off, tags that the user types appear as plain characters.
    if (t) t->SetSupportRichText(false);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g ? g->handle<Graphic>() : Handle<Graphic>();
    Refresh();
}

void InputField::SetCharacterLimit(int n) {
    // A negative limit is stored as 0, which means unlimited.
    limit_ = std::max(0, n);
    if (limit_ > 0) {
        auto cps = CodePoints(text_);
        if (static_cast<int>(cps.size()) > limit_) {
            std::string cut;
            for (int i = 0; i < limit_; ++i) cut += cps[static_cast<size_t>(i)];
            Set(cut, true);
        }
    }
}

void InputField::SetText(const std::string& t) { Set(Filter("", t), true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(Filter("", t), false); }

void InputField::Set(const std::string& t, bool notify) {
    // Equal text raises no event but still redraws, since the caret may have changed.
    if (t == text_) {
        Refresh();
        return;
    }
    text_ = t;
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

// Only `typed` is checked; `current` is kept as it is and supplies the context for the rules. For
// a decimal field, "1.5" plus ",2" gives "1.52", because a separator is already there.
std::string InputField::Filter(const std::string& current, const std::string& typed) const {
    std::string out = current;
    int count = static_cast<int>(CodePoints(current).size());
    for (const auto& cp : CodePoints(typed)) {
        if (limit_ > 0 && count >= limit_) break;
        if (cp == "\n" || cp == "\r" || cp == "\t") continue;
        bool ok = true;
        switch (type_) {
            case ContentType::IntegerNumber: ok = IsDigit(cp) || (cp == "-" && out.empty()); break;
            case ContentType::DecimalNumber:
                ok = IsDigit(cp) || (cp == "-" && out.empty()) || ((cp == "." || cp == ",") && out.find_first_of(".,") == std::string::npos);
                break;
            case ContentType::Alphanumeric: ok = IsDigit(cp) || IsAsciiLetter(cp); break;
            // A space is refused at the start and straight after another space, so "A", two spaces
            // and "b" typed into an empty field keep one space.
            case ContentType::Name: ok = cp != " " || (!out.empty() && out.back() != ' '); break;
            case ContentType::EmailAddress: ok = cp != " "; break;
            case ContentType::Standard:
            case ContentType::Password: break;
        }
        if (!ok) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    // Restarting the blink phase makes the caret visible at the moment of focus.
    blinkStart_ = Time::unscaledTime();
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends editing again returns at the check above
    // and onEndEdit isn't raised twice.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    const InputState& in = Input::state();
    std::string t = text_;
    if (!in.inputString().empty()) t = Filter(t, in.inputString());
    if (in.keyDown("Backspace") && !t.empty()) {
        // Removes a whole code point, as dropping a single byte could leave broken UTF-8.
        auto cps = CodePoints(t);
        cps.pop_back();
        t.clear();
        for (auto& c : cps) t += c;
    }
    // Stored before Return is handled, so onSubmit includes characters typed in the same frame.
    Set(t, true);
    if (in.keyDown("Return") || in.keyDown("Keypad Enter")) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
        return;
    }
    Refresh();
}

void InputField::Refresh() {
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
    Text* label = text_component_.get();
    if (!label) return;
    std::string shown = text_;
    // One star for each code point; counting bytes would show two for an accented letter stored in
    // two bytes.
    if (type_ == ContentType::Password) shown = std::string(CodePoints(text_).size(), '*');
    // The caret shows in the first half of each second since focus: on at 0.3 s, off at 1.7 s. It
    // is added to the label's string only, never to `text_`.
    bool caretOn = focused_ && std::fmod(Time::unscaledTime() - blinkStart_, 1.f) < 0.5f;
    if (caretOn) shown += "|";
    label->SetText(shown);
}

}  // namespace engine
