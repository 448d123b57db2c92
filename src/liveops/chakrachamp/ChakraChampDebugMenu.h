#pragma once

#include <string>

#include "devtools/IDebugMenu.h"

// The chakra race's page of the debug panel: add to or reset the score.
class ChakraChampDebugMenu : public IDebugMenu {
public:
    std::string Path() const override { return "LiveOps/Events/ChakraChamp"; }
    DebugItemList CreateItems() override;
};
