/*
 * Composes the message in the base initialiser, which runs first, so `inner` is read before it is
 * moved into the member.
 */
#include "shell/popups/FailedToInstantiatePopupException.h"

#include <typeinfo>

#include "engine/Task.h"
#include "foundation/TypeNames.h"

FailedToInstantiatePopupException::FailedToInstantiatePopupException(KPopup& failed, std::exception_ptr inner)
    : std::runtime_error("Failed to instantiate popup " + TypeNames::Short(typeid(failed)) + ": " +
                         engine::ExceptionMessage(inner)),
      popup(failed.handle<KPopup>()),
      innerException(std::move(inner)) {}
