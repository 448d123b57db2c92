/*
 * Builds HTTP answers from JSON; an envelope is dumped twice, so {"a":1} travels as the quoted
 * text "{\"a\":1}".
 */
#include "Reply.h"

#include <utility>

namespace standin {

Reply Reply::Envelope(const nlohmann::json& object) {
    return Reply{200, nlohmann::json(object.dump()).dump()};
}

Reply Reply::Bare(const nlohmann::json& value) {
    return Reply{200, value.dump()};
}

Reply Reply::Status(int status, std::string body) {
    return Reply{status, std::move(body)};
}

}  // namespace standin
