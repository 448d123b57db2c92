#pragma once

// The templates of the charmed and star chest popups.
class ChestPopups {
public:
    static void RegisterTemplates();
};
