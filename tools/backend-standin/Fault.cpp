/*
 * Translates faults to and from their names and builds the wrong answer for each. One table serves
 * both name lookups, while the replies come from a separate switch, so a new fault needs an entry
 * in both.
 */
#include "Fault.h"

#include <array>
#include <utility>

namespace standin {

namespace {

// The size must match the number of rows: a spare row would hold a null name, which the comparison
// in FaultFromName cannot take.
constexpr std::array<std::pair<Fault, const char*>, 9> kNames = {{
    {Fault::Garbled, "garbled"},
    {Fault::EmptyBody, "empty"},
    {Fault::NoRequestMember, "no-request"},
    {Fault::RequestFalse, "request-false"},
    {Fault::HttpError, "http-error"},
    {Fault::Timeout, "timeout"},
    {Fault::WrongShape, "wrong-shape"},
    {Fault::NoData, "no-data"},
    {Fault::NullData, "null-data"},
}};

}  // namespace

const char* FaultName(Fault fault) {
    for (const auto& [value, name] : kNames)
        if (value == fault) return name;
    return "unknown";
}

std::optional<Fault> FaultFromName(std::string_view name) {
    // The match is exact, including case, and "unknown" does not lead back to a fault.
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

std::optional<Reply> FaultReply(Fault fault) {
    switch (fault) {
        case Fault::Garbled:
            return Reply::Status(200, "{\"Request\":tru<<garbled");
        case Fault::EmptyBody:
            return Reply::Status(200, "");
        case Fault::NoRequestMember:
            return Reply::Envelope({{"Status", "ok"}});
        case Fault::RequestFalse:
            return Reply::Envelope({{"Request", false}});
        case Fault::HttpError: {
            // The body still claims success, so a client that looks at the body alone misses the
            // failure.
            Reply reply = Reply::Envelope({{"Request", true}});
            reply.status = 500;
            return reply;
        }
        case Fault::Timeout:
            return std::nullopt;
        case Fault::WrongShape:
            // Reads as JSON, but neither as an object nor as a list of records.
            return Reply::Status(200, "[1,\"two\",null]");
        case Fault::NoData:
            return Reply::Status(200, "{\"HasData\":false}");
        case Fault::NullData:
            // "Data" is a string whose text is null, not a JSON null, so it shows up once the
            // client parses that string.
            return Reply::Status(200, "{\"Data\":\"null\",\"HasData\":true}");
    }
    return std::nullopt;
}

}  // namespace standin
