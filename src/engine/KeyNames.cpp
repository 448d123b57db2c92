/*
 * Asks Input whether a key is held under the name as given, then under its blank-free form when
 * the two differ.
 */
#include "engine/KeyNames.h"

#include "engine/Input.h"

namespace engine {

std::string KeyNames::Compact(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

bool KeyNames::Held(std::string_view name) {
    const std::string full(name);
    if (Input::GetKey(full)) return true;
    const std::string compact = Compact(name);
    return compact != full && Input::GetKey(compact);
}

}  // namespace engine
