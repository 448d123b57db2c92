#pragma once

#include <cstdint>
#include <string_view>

// The store a build is distributed through. The value names travel as text in analytics records.
enum class Store : int32_t {
    GooglePlay = 0,
    AppStore = 1,
    Amazon = 2,
    Xiaomi = 3,
    WebGL = 4,
    Gameroom = 5,
    WindowsPhone = 6,
    WindowsStore = 7,
    UWP = 8,
    Editor = 9,
    UnknownStore = 10,
};

// The value's name ("GooglePlay", "UnknownStore"); "UnknownStore" for a value outside the list.
std::string_view StoreName(Store store);
