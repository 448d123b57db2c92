#pragma once

#include <cstdint>
#include <map>
#include <string>

// One day of the heroine's birthday event.
struct BirthdayData {
    bool isCollected = false;
    int32_t index = 0;
    std::string date;
    int32_t level = 0;

    template <class F>
    void JsonFields(F& f) {
        f.field("isCollected", isCollected);
        f.field("index", index);
        f.field("date", date);
        f.field("level", level);
    }
};

// The event's days by day index.
using BirthdayDays = std::map<int32_t, BirthdayData>;
