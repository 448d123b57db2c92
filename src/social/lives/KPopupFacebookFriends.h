#pragma once

// The friends popup for lives. For now the flag that opens it on its answer tab.
class KPopupFacebookFriends {
public:
    // Asks for lives have arrived from friends.
    static inline bool ShouldShowAnswerRequests = false;
};
