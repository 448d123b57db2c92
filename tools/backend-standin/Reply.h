#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

// One HTTP answer of the stand-in.
struct Reply {
    int status = 200;
    std::string body;

    // The backend's usual form: a JSON string whose content is the reply object's text.
    static Reply Envelope(const nlohmann::json& object);
    // One bare JSON value (the few endpoints that answer without an envelope).
    static Reply Bare(const nlohmann::json& value);
    static Reply Status(int status, std::string body);
};

}  // namespace standin
