/*
 * Looks up a store's name in a table whose order must match the enum's numbers.
 */
#include "foundation/Store.h"

#include <array>

std::string_view StoreName(Store store) {
    static constexpr std::array<std::string_view, 11> kNames = {
        "GooglePlay",   "AppStore",     "Amazon", "Xiaomi", "WebGL",       "Gameroom",
        "WindowsPhone", "WindowsStore", "UWP",    "Editor", "UnknownStore"};
    // A negative value becomes a huge index and fails the bound check.
    auto index = static_cast<size_t>(store);
    return index < kNames.size() ? kNames[index] : kNames.back();
}
