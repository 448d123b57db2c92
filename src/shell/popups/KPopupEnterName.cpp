/*
 * Builds and runs the popup in which the player types a display name. OnShow decides whether the
 * entry is forced and wires the buttons; OnClickOk trims the text for checking, and a refused name
 * leaves the popup open with a message. Both an accepted name and a cancel go through CloseMe,
 * which plays the closing clip; its "Hide" event then leads through Hide to ClosePopup, which
 * takes the popup off the stack. The helpers at the top decode UTF-8, so that lengths and blanks
 * are judged by character and not by byte.
 */
#include "shell/popups/KPopupEnterName.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "analytics/KAnalyticsController.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KLocalization.h"
#include "foundation/Notifier.h"
#include "foundation/Utils.h"
#include "foundation/messages/PlayerSetNameMessage.h"
#include "map/scene/KSceneMap.h"
#include "platform/OnScreenKeyboard.h"
#include "player/KPlayer.h"
#include "player/KSaveLoad.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupText.h"

namespace {

constexpr float kRefusalSeconds = 3;
constexpr float kRefusalAnimationSpeed = 2;

// The length of the UTF-8 sequence starting with `lead`.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    // A stray continuation byte such as 0x80 falls through to 1, so the loops that step by this
    // length still advance.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Decodes the character at `at`; a broken sequence reads as one unknown character.
char32_t Decode(const std::string& text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The clamp keeps a sequence cut off by the end of the text from being read past it. With 0xE2
    // as the last byte the length becomes 1 and the result is 0xFFFD. The caller must pass a
    // position inside the text, or the length would be 0.
    length = std::min(SequenceLength(lead), text.size() - at);
    if (length == 1) return lead < 0x80 ? lead : 0xFFFD;
    // Indexed by sequence length; entries 0 and 1 are fillers, as single bytes have already
    // returned.
    static constexpr std::array<unsigned char, 5> kLeadMask = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = lead & kLeadMask[length];
    // Each further byte adds six bits: 0xC3 0xA9 starts as 0x03, and 0x03 << 6 | 0x29 gives 0xE9.
    for (size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return code;
}

// Takes a decoded character, never a raw byte: 0xA0 alone is a no-break space, but it is also the
// second byte of "à" in UTF-8.
bool IsBlank(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

}  // namespace

std::string KPopupEnterName::TrimBlanks(const std::string& text) {
    // A begin equal to the text's size means that no visible character has been found yet. For "
    // Ann " (6 bytes) begin goes from 6 to 2 and end stops at 5, so three bytes are cut out.
    // Blanks between visible characters stay.
    size_t begin = text.size(), end = 0;
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        // Decode also sets length, which the loop's step needs even when the character is skipped.
        if (IsBlank(Decode(text, at, length))) continue;
        if (begin == text.size()) begin = at;
        end = at + length;
    }
    return begin == text.size() ? std::string() : text.substr(begin, end - begin);
}

// Counts code points: "Zoë" is four bytes but three characters, while a separate combining accent
// counts as one more.
int32_t KPopupEnterName::CharacterCount(const std::string& text) {
    int32_t count = 0;
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        Decode(text, at, length);
        ++count;
    }
    return count;
}

void KPopupEnterName::RegisterTemplate() {
    engine::Templates::Register("PopupEnterName", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupEnterName>(root);
        PlainPopupPanel look;
        look.size = {460, 360};
        look.colour = engine::Color::FromRGBA8(46, 52, 78);
        look.lines = {{"Title", 32, -55, 60}, {"Text", 22, -115, 50}};
        look.buttons = {{"ButtonOk", KLocalization::Get("ok"), 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        // The parts come back in the order in which the look lists them, so these indices must
        // follow any reordering above.
        parts.lines[0]->SetText(KLocalization::Get("enter_name_title"));
        parts.lines[1]->SetText(KLocalization::Get("enter_name_text"));
        popup->okPopupButton = parts.buttons[0];

        engine::GameObject* field = engine::DefaultControls::CreateInputField(
            parts.panel, "Input", KLocalization::Get("player_name"), {320, 56});
        field->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -10});
        auto* canvas = field->AddComponent<engine::Canvas>();
        popup->inputCanvas = canvas->handle<engine::Canvas>();
        popup->input = field->GetComponent<engine::InputField>()->handle<engine::InputField>();

        engine::GameObject* close = PopupText::CloseButton(*parts.panel);
        popup->closeDecor = close->handle();
        popup->closePopupButton = close->GetComponent<engine::Button>()->handle<engine::Button>();
        // The base class's button and this popup's own are the same object, so a tap on the fader
        // reaches the listener added in OnShow.
        popup->closeButton = popup->closePopupButton;

        // If the bubble's template can't be instantiated, its handle stays empty and a bad name is
        // refused without a message.
        if (engine::GameObject* bubble = engine::Templates::Instantiate(TutorialBubble::TemplateName, parts.panel)) {
            bubble->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 60});
            if (auto* component = bubble->GetComponent<TutorialBubble>())
                popup->characterLimitMsg = component->handle<TutorialBubble>();
            bubble->SetActive(false);
        }
        popup->animator = PopupText::DefaultAnimator(root, "PopupDefault");
    });
}

void KPopupEnterName::Awake() {
    // CloseMe depends on this registration: once it has started the closing clip it doesn't call
    // Hide itself.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupEnterName::OnShow(const Parameters& params) {
    const std::string& name = KPlayer::playerName.value_or("");
    // A player without a name is forced even when no parameters came; one with a name is forced
    // only by a parameter.
    forced_ = !params.empty() || name.empty();
    if (auto* canvas = inputCanvas.get()) canvas->SetSortingLayerName("Popup");
    if (auto* a = animator.get()) a->Play("PopupDefault_in", -1, 0);
    auto self = handle<KPopupEnterName>();
    // forced_ is read at the time of the click, not when the listener is added.
    if (auto* b = okPopupButton.get()) b->onClick.AddListener([self] {
        if (KPopupEnterName* popup = self.get()) popup->OnClickOk(popup->forced_);
    });
    if (auto* b = closePopupButton.get()) b->onClick.AddListener([self] {
        // The fader fires this button too: a forced entry has no way out.
        if (KPopupEnterName* popup = self.get(); popup && popup->canBeClosed) popup->CloseMe();
    });
    canBeClosed = !forced_;
    if (auto* decor = closeDecor.get()) decor->SetActive(!forced_);
    if (auto* field = input.get()) field->SetTextWithoutNotify(name.empty() ? KLocalization::Get("player_name") : name);
}

void KPopupEnterName::Update() {
    engine::InputField* field = input.get();
    const bool focused = field && field->isFocused();
    // Only the step from unfocused to focused counts; without the remembered state the keyboard
    // would be opened again on every frame of focus.
    if (focused && !inputWasFocused_) OnSelectInput(field->text());
    inputWasFocused_ = focused;
}

void KPopupEnterName::OnSelectInput(const std::string& text) {
    platform::OnScreenKeyboard().Open(text, platform::KeyboardType::Default);
}

std::string KPopupEnterName::RefusalKey(const std::string& trimmedText) {
    const int32_t length = CharacterCount(trimmedText);
    // The first failed test picks the message, so a text that is too short is reported as such
    // before the reserved word is looked at.
    if (length < KPlayer::minNameLength) return "player_name_min_characters";
    if (length > KPlayer::maxNameLength) return "player_name_max_characters";
    std::string lower = trimmedText;
    // tolower is undefined for negative values other than EOF, which bytes of 0x80 and above would
    // be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison ignores case, so "Player" and "PLAYER" are refused as well.
    if (lower == "player") return "player_name_warining";
    return {};
}

bool KPopupEnterName::ValidateName(const std::string& trimmedText) {
    const std::string key = RefusalKey(trimmedText);
    if (key.empty()) return true;
    if (auto* bubble = characterLimitMsg.get())
        bubble->ShowTimedBubble(KLocalization::Get(key), kRefusalSeconds, kRefusalAnimationSpeed);
    return false;
}

void KPopupEnterName::OnClickOk(bool forceEnterName) {
    engine::InputField* field = input.get();
    if (!field) return;
    const std::string text = field->text();
    // A refusal returns before anything is reported, stored or closed, and the player can go on
    // editing.
    if (!ValidateName(TrimBlanks(text))) return;
    // Analytics hears only of forced entries, not of a later voluntary change.
    if (forceEnterName)
        if (auto* hub = KAnalyticsController::Instance()) hub->EnterName(text);
    CustomEventSystem::Notifier::Instance().Notify(CustomEventSystem::PlayerSetNameMessage{});
    KPlayer::playerName = text;
    KSaveLoad::SaveData("PlayerName", std::vector<DBSaveParameter>{});
    CloseMe();
}

void KPopupEnterName::CloseMe() {
    PopupBase::PlaySound("PopupClose");
    PopupBase::PlaySound("Click1");
    // Without an animator no event would ever arrive, so the popup is then hidden at once.
    if (auto* a = animator.get())
        a->Play("PopupDefault_out", -1, 0);
    else
        Hide();
}

void KPopupEnterName::ClosePopup() {
    // The indicator is toggled on each close that comes through here, after a cancel as well as
    // after a new name, but only in the map scene.
    if (Utils::GetCurrentSceneName() == "SceneMap")
        if (KSceneMap* map = KSceneMap::instance.get()) map->ToggleEnterNameIndicator();
    if (auto* manager = KSingletonePopupController::Instance()) manager->HidePopup();
}

void KPopupEnterName::Hide() {
    ClosePopup();
}
