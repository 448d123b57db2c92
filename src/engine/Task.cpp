/*
 * Turns a stored exception into text by rethrowing it; null gives an empty string.
 */
#include "engine/Task.h"

namespace engine {

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace engine
