#pragma once

#include <exception>
#include <stdexcept>

#include "engine/Handle.h"
#include "shell/popups/KPopup.h"

// A popup's OnShow failed: "Failed to instantiate popup <class>: <what OnShow raised>".
class FailedToInstantiatePopupException : public std::runtime_error {
public:
    FailedToInstantiatePopupException(KPopup& failed, std::exception_ptr inner);

    // The popup whose OnShow failed; empty once it is destroyed.
    const engine::Handle<KPopup> popup;
    // What OnShow raised.
    const std::exception_ptr innerException;
};
