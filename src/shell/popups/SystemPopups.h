#pragma once

// The templates of the general popups: loading, info, blocker, quit, the question dialogue,
// rating and sound settings.
class SystemPopups {
public:
    static void RegisterTemplates();
};
