#pragma once

#include <cstdint>

// The friends popup for lives. For now the flag that opens it on its answer tab.
class KPopupFacebookFriends {
public:
    // Asks for lives have arrived from friends.
    static inline bool ShouldShowAnswerRequests = false;
    // The tab it opens on, its first parameter.
    enum class State : int32_t { SendLivesToLiorasFriends = 0, AskForLives = 2, AnswerAsks = 3 };
};
