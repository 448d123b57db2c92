/*
 * Edits seven pre-level booster settings of KGameSettings in a popup. RegisterTemplate builds the
 * panel and stores a handle to each field; OnShow then wires the Save button and fills the fields
 * from the settings. While the popup is up, Update watches the focus to open the keyboard. Save
 * writes back the fields that parse and fills all seven again, so the settings remain the one
 * source of what is shown.
 */
#include "devtools/popups/KPopupPreLevelSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "devtools/popups/DebugPopupLook.h"
#include "engine/Templates.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/KGameSettings.h"
#include "map/scene/KSceneMap.h"
#include "platform/OnScreenKeyboard.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KPopupInfo.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/startup/KSceneLoading.h"

namespace {

// The result is a view into the caller's text and must not outlive it. Only spaces and tabs are
// stripped.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Filling a field from code must not fire its change listeners as typing would.
void SetField(engine::InputField* field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

}  // namespace

// On failure value is left untouched. A comma counts as a decimal separator and not as grouping,
// so "1,000" reads as 1.
bool KPopupPreLevelSettings::ParseFloat(const std::string& text, float& value) {
    // Phones set to a comma locale type "0,5".
    std::string typed(Trimmed(text));
    std::replace(typed.begin(), typed.end(), ',', '.');
    // The character check also keeps out "inf" and "nan", which from_chars would accept.
    if (typed.empty() || typed.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    // from_chars does not take a leading plus, so it is stepped over: "+0.5" is read from the "0".
    const char* begin = typed.data() + (typed.front() == '+' ? 1 : 0);
    float parsed = 0;
    auto [ptr, ec] = std::from_chars(begin, typed.data() + typed.size(), parsed);
    // The whole text has to be used up: "1.5.2" stops after 1.5 and is refused, and "1e50" is
    // refused as out of range for a float.
    if (ec != std::errc() || ptr != typed.data() + typed.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// to_chars gives the shortest text that reads back as the same float, with a point in any locale:
// 0.1f becomes "0.1". Saving an untouched field therefore does not shift its setting.
std::string KPopupPreLevelSettings::FormatFloat(float value) {
    std::array<char, 48> buf{};
    auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return ec == std::errc() ? std::string(buf.data(), ptr) : std::to_string(value);
}

// A field's position here is also its slot in wasFocused_, so the order must stay the same between
// frames. An entry is null when its handle has no field.
std::array<engine::InputField*, 7> KPopupPreLevelSettings::Fields() const {
    return {RainBowRushradius.get(),    MinesPerLevel.get(),  ChakraCharge.get(),       MinesOnStartCountMin.get(),
            MinesOnStartCountMax.get(), MinesSpacesMin.get(), MinesStartSpacesMax.get()};
}

void KPopupPreLevelSettings::OnShow(const Parameters& params) {
    // Wires the close button to Close: the click and close sounds, then the closing timeline.
    PopupBase::OnShow(params);
    if (engine::Button* ok = okPopupButton.get()) {
        // The popup can be shown more than once; without this, each showing would add another Save
        // to the same press.
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener(PlainPopupPanel::Call(*this, &KPopupPreLevelSettings::Save));
    }
    // Focus remembered from an earlier showing would keep the keyboard from opening on the first
    // touch.
    wasFocused_.fill(false);
    Open();
    RefreshFields();
}

// Opens the keyboard only on the frame a field gains focus, as DebugPopupLook::OpenKeyboardOnFocus
// does, but with the Default type instead of NumberPad.
void KPopupPreLevelSettings::Update() {
    const auto fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const bool focused = fields[i] && fields[i]->isFocused();
        if (focused && !wasFocused_[i]) platform::OnScreenKeyboard().Open(fields[i]->text(), platform::KeyboardType::Default);
        wasFocused_[i] = focused;
    }
}

// The first three settings are floats and go through FormatFloat; the other four are whole
// numbers. Save has to read each field back by the same kind.
void KPopupPreLevelSettings::RefreshFields() {
    SetField(RainBowRushradius.get(), FormatFloat(KGameSettings::RadiusOfColorChangerPowerUp()));
    SetField(MinesPerLevel.get(), FormatFloat(KGameSettings::MinesPerLevelPowerUp()));
    SetField(ChakraCharge.get(), FormatFloat(KGameSettings::ChakraIncreasePowerUp()));
    SetField(MinesOnStartCountMin.get(), std::to_string(KGameSettings::MinesStartCountMin()));
    SetField(MinesOnStartCountMax.get(), std::to_string(KGameSettings::MinesStartCountMax()));
    SetField(MinesSpacesMin.get(), std::to_string(KGameSettings::MinesStartSpaceMin()));
    SetField(MinesStartSpacesMax.get(), std::to_string(KGameSettings::MinesStartSpaceMax()));
}

// Fields are handled one by one, so one that does not parse keeps its old setting without holding
// back the rest.
void KPopupPreLevelSettings::Save() {
    auto readFloat = [](engine::InputField* field, void (*set)(float)) {
        float value = 0;
        if (field && ParseFloat(field->text(), value)) set(value);
    };
    // Whole-number fields refuse fractions: "2.5" stops at the point and the setting stays as it
    // was.
    auto readWhole = [](engine::InputField* field, void (*set)(int32_t)) {
        int value = 0;
        if (field && DebugPopupLook::ParseWhole(field->text(), value)) set(value);
    };
    readFloat(RainBowRushradius.get(), &KGameSettings::SetRadiusOfColorChangerPowerUp);
    readFloat(MinesPerLevel.get(), &KGameSettings::SetMinesPerLevelPowerUp);
    readFloat(ChakraCharge.get(), &KGameSettings::SetChakraIncreasePowerUp);
    readWhole(MinesOnStartCountMin.get(), &KGameSettings::SetMinesStartCountMin);
    readWhole(MinesOnStartCountMax.get(), &KGameSettings::SetMinesStartCountMax);
    readWhole(MinesSpacesMin.get(), &KGameSettings::SetMinesStartSpaceMin);
    readWhole(MinesStartSpacesMax.get(), &KGameSettings::SetMinesStartSpaceMax);
    // A field that did not read shows its setting again.
    RefreshFields();
    if (auto* popups = KSingletonePopupController::Instance())
        popups->ShowPopupNow(PopupType::PopupInfo,
                             {std::string(kSavedText), std::string(kSavedText), KPopupInfo::InfoType::BAD});
}

// The name indicator is toggled only while the map is the active scene. The dialogue sequence is
// advanced last, after the popup has been told to close.
void KPopupPreLevelSettings::ClosePopup() {
    if (KSceneLoading::IsActiveScene(KSceneMap::kSceneName))
        if (KSceneMap* map = KSceneMap::instance.get()) map->ToggleEnterNameIndicator();
    if (auto* popups = KSingletonePopupController::Instance()) popups->ClosePopupByType(popupType());
    if (KDialogueManager* dialogues = KDialogueManager::Instance()) dialogues->DisplayNextSequence();
}

void KPopupPreLevelSettings::RegisterTemplate() {
    // The builder is only stored here under the template's name; its handles are filled when it is
    // run on a root object.
    engine::Templates::Register("PopupPreLevelSettings", [](engine::GameObject& root) {
        auto* popup = PlainPopupPanel::MakeRoot<KPopupPreLevelSettings>(root);
        PlainPopupPanel look;
        look.size = {500, 700};
        look.colour = DebugPopupLook::PanelColour();
        look.lines = {{"Title", 30, -45, 0}};
        // No action is given for the button, because OnShow attaches Save to it.
        look.buttons = {{"ButtonOk", "Save", 0, 170, nullptr}};
        const PlainPopupPanel::Parts parts = look.Build(root);
        if (auto* title = parts.lines[0].get()) title->SetText("Pre-level boosters");
        engine::GameObject& panel = *parts.panel;
        // Parts are taken by position: index 0 is the first entry of look.buttons, just as
        // lines[0] is the title.
        popup->okPopupButton = parts.buttons[0];
        struct Row {
            const char* name;
            const char* caption;
            // A pointer to member lets the loop below store each new field in its own handle.
            engine::Handle<engine::InputField> KPopupPreLevelSettings::*field;
            bool whole;
        };
        // The last column must agree with how Save reads the field: false for ParseFloat, true for
        // ParseWhole.
        const Row rows[] = {
            {"RainBowRushradius", "Rainbow radius", &KPopupPreLevelSettings::RainBowRushradius, false},
            {"MinesPerLevel", "Mines per level", &KPopupPreLevelSettings::MinesPerLevel, false},
            {"ChakraCharge", "Chakra charge", &KPopupPreLevelSettings::ChakraCharge, false},
            {"MinesOnStartCountMin", "Start mines min", &KPopupPreLevelSettings::MinesOnStartCountMin, true},
            {"MinesOnStartCountMax", "Start mines max", &KPopupPreLevelSettings::MinesOnStartCountMax, true},
            {"MinesSpacesMin", "Mine spacing min", &KPopupPreLevelSettings::MinesSpacesMin, true},
            {"MinesStartSpacesMax", "Mine spacing max", &KPopupPreLevelSettings::MinesStartSpacesMax, true},
        };
        // Rows start 115 below the top and step by 72, so the seventh lies at -115 - 6 * 72 =
        // -547, inside the panel's height of 700.
        float y = -115;
        for (const Row& row : rows) {
            engine::GameObject* caption =
                engine::DefaultControls::CreateText(&panel, std::string(row.name) + "Caption", row.caption, 22);
            auto* rt = caption->GetComponent<engine::RectTransform>();
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetSizeDelta({220, 40});
            // A caption 220 wide centred at -110 ends at 0, and the field, 180 wide centred at
            // 120, starts at 30, leaving a gap of 30.
            rt->SetAnchoredPosition({-110, y});
            if (auto* text = caption->GetComponent<engine::Text>()) {
                text->SetAlignment(engine::TextAnchor::MiddleLeft);
                text->SetRaycastTarget(false);
            }
            popup->*row.field = DebugPopupLook::Input(panel, row.name, row.caption, 120, y, 180);
            // The content type only guides typing; the parsers in Save still decide what is
            // accepted.
            if (auto* field = (popup->*row.field).get())
                field->SetContentType(row.whole ? engine::InputField::ContentType::IntegerNumber
                                                : engine::InputField::ContentType::DecimalNumber);
            y -= 72;
        }
        DebugPopupLook::Finish(root, panel, *popup);
        // Has to follow Finish, which sets closeButton; both members then refer to the same
        // button.
        popup->closePopupButton = popup->closeButton;
    });
}
