#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "shell/popups/IconSelection.h"
#include "shell/popups/KPopup.h"

// The emblem picker of the tribe form: every emblem, none preselected; a choice is handed back
// and closes the picker.
class PopupTribeIconSelect : public KPopup {
public:
    static constexpr const char* TemplateName = "PopupTribesIconSelect";
    static constexpr const char* IconTemplateName = "Tribes/TribeIconSelection";
    using SaveCallback = std::function<void(int32_t)>;
    static void RegisterTemplate();

    engine::Handle<engine::GameObject> content;
    std::vector<engine::Handle<IconSelection>> selections;
    int32_t currentSelectedIndex = -1;
    SaveCallback saveCallback;
    engine::Handle<engine::Animator> animator;

    void Awake() override;
    void OnShow(const Parameters& params) override;
    void SelectIcon(IconSelection* row);
    void Close();
    void Hide() override;
};
