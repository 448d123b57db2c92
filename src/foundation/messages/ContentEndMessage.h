#pragma once

#include <typeindex>

// A timed event ended.
struct ContentEndMessage {
    explicit ContentEndMessage(std::type_index ContentType) : ContentType(ContentType) {}

    const std::type_index ContentType;  // the class of the event
};
