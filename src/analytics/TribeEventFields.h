/*
 * Holds a tribe's details and hands them, each under its JSON name, to a visitor.
 */
#pragma once

#include <cstdint>
#include <string>

// What every tribe membership record carries.
struct TribeEventFields {
    TribeEventFields(std::string tribe_name, std::string tribe_id, bool is_public, int32_t min_level_required,
                     std::string group_id);

    std::string tribe_name;
    std::string tribe_id;
    bool is_public = false;
    int32_t min_level_required = 0;
    std::string group_id;

    // F needs only a field(name, value) method; it receives the members themselves, not copies, so
    // it could also change them.
    template <class F>
    void JsonFields(F& f) {
        f.field("tribe_name", tribe_name);
        f.field("tribe_id", tribe_id);
        f.field("is_public", is_public);
        f.field("min_level_required", min_level_required);
        f.field("group_id", group_id);
    }
};
