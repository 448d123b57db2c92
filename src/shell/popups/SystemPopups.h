#pragma once

// The templates of the general popups: loading, info, blocker, quit, the question dialogue.
class SystemPopups {
public:
    static void RegisterTemplates();
};
