#pragma once

#include "engine/Handle.h"
#include "shell/popups/ItemPreviewer.h"

// A reward bubble with a second row: the first three rewards go in the first, the rest below.
class ItemPreviewerDualGrid : public ItemPreviewer {
public:
    static constexpr const char* TemplateName = "Utils/ItemPreviewerDualGrid";
    static constexpr size_t kFirstRowCount = 3;

    engine::Handle<engine::GameObject> secondContent;

    void ShowItems(bool showCount) override;
    void ClearContent() override;

    static void RegisterTemplate();
};
