#pragma once

// The popup shown after a network action failed.
class InfoPopupUtil {
public:
    // The info popup at once: the localised "failed" title, the "connection_problem" text and
    // the kind BAD. Does nothing while no popup manager is running.
    static void ShowConnectionProblem();
};
