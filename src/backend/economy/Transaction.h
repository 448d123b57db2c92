#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"

// One change of a balance: Debit added, Credit taken away.
struct Transaction {
    std::string GUID;
    engine::DateTime Date;
    int32_t Debit = 0;
    int32_t Credit = 0;

    // A fresh random id and the current UTC time; the amounts are taken as given.
    static Transaction Make(int32_t debit, int32_t credit);

    template <class F>
    void JsonFields(F& f) {
        f.field("GUID", GUID);
        f.field("Date", Date);
        f.field("Debit", Debit);
        f.field("Credit", Credit);
    }
};
