/*
 * Shows the overlay of a locked tab with its unlock level filled in.
 */
#include "shell/messages/LockedScreen.h"

#include "engine/GameObject.h"
#include "foundation/KLocalization.h"

std::string LockedScreen::FormatText(const std::string& text, int32_t unlockLevel) {
    std::string out = text;
    const std::string level = std::to_string(unlockLevel);
    // The search resumes behind the inserted number: for "Reach {0}" and 12 the match is at 6 and
    // the next search starts at 8.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + level.size()))
        out.replace(at, 3, level);
    return out;
}

void LockedScreen::Initialize(const std::string& key, int32_t unlockLevel) {
    gameObject().SetActive(true);
    if (auto* t = lockedScreenText.get()) t->SetText(FormatText(KLocalization::Get(key), unlockLevel));
}
