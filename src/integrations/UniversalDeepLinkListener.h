#pragma once

// The receiver of the game's deep links. Before the start-up has finished, links wait; from
// then on they are acted on at once.
class UniversalDeepLinkListener {
public:
    static inline bool LoadingGameFinished = false;
};
