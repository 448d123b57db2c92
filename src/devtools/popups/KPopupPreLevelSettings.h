#pragma once

#include <array>
#include <string>

#include "devtools/popups/DebugPopupBase.h"
#include "engine/ui/InputField.h"

// A tester's way to change the pre-level boosters' tuning in KGameSettings on the device. Nothing
// stores the values: a restart brings back the start-up ones.
class KPopupPreLevelSettings : public DebugPopupBase {
public:
    engine::Handle<engine::Button> okPopupButton;
    engine::Handle<engine::Button> closePopupButton;
    engine::Handle<engine::InputField> RainBowRushradius;
    engine::Handle<engine::InputField> MinesPerLevel;
    engine::Handle<engine::InputField> ChakraCharge;
    engine::Handle<engine::InputField> MinesOnStartCountMin;
    engine::Handle<engine::InputField> MinesOnStartCountMax;
    engine::Handle<engine::InputField> MinesSpacesMin;
    engine::Handle<engine::InputField> MinesStartSpacesMax;

    static constexpr const char* kSavedText = "Sacuvano";

    PopupType popupType() const override { return PopupType::PopupPreLevelSettings; }
    void OnShow(const Parameters& params) override;
    void Hide() override { ClosePopup(); }
    void Update() override;

    void RefreshFields();
    void Save();
    void ClosePopup();

    // A float typed with a point or a comma; false for anything else (the setting then stays).
    static bool ParseFloat(const std::string& text, float& value);
    static std::string FormatFloat(float value);

    static void RegisterTemplate();

private:
    std::array<engine::InputField*, 7> Fields() const;
    std::array<bool, 7> wasFocused_{};
};
