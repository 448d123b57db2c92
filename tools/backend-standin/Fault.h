#pragma once

#include <optional>
#include <string_view>

#include "Reply.h"

namespace standin {

// A wrong answer the stand-in gives on request, to show what the game does with it.
enum class Fault {
    Garbled,          // 200 with a body that is not JSON
    EmptyBody,        // 200 with nothing in the body
    NoRequestMember,  // 200 with an envelope that has no "Request"
    RequestFalse,     // 200 with "Request" false
    HttpError,        // 500 whose body still says "Request" true
    Timeout,          // the answer comes only after the hold time
    WrongShape,       // 200 with JSON that is no record, list or envelope
    NoData,           // the pass store's fetch: 200 with {"HasData": false}
    NullData,         // the pass store's fetch: 200 with "Data" the JSON text null
};

const char* FaultName(Fault fault);
std::optional<Fault> FaultFromName(std::string_view name);
// The canned answer of a fault; nothing for Timeout, which answers normally but late.
std::optional<Reply> FaultReply(Fault fault);

}  // namespace standin
