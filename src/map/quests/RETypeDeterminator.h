#pragma once

#include "engine/JsonRecord.h"
#include "ranking/KReType.h"

// The first read of a stored ranking event: only its kind, so the record can then be read as
// the event of that kind.
struct RETypeDeterminator {
    KReType Type = KReType::JewelCarnival;

    template <class F>
    void JsonFields(F& f) {
        f.field("Type", Type);
    }
};
