#pragma once

// The templates of the charmed and star chest popups and of the sticker popups.
class ChestPopups {
public:
    static void RegisterTemplates();
};
