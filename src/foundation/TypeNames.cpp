/*
 * Turns a type_info into a readable name by demangling it, falling back to the raw name, and cuts
 * off the enclosing scopes for the short form.
 */
#include "foundation/TypeNames.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace TypeNames {

std::string Full(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string Short(const std::type_info& type) {
    std::string full = Full(type);
    // The last "::" outside template arguments starts the class's own name.
    size_t start = 0;
    // The depth keeps a "::" inside template arguments from counting: "Util::Box<engine::Sprite>"
    // gives "Box<engine::Sprite>".
    int depth = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace TypeNames
