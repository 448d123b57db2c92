#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerStore.h"
#include "Reply.h"

namespace standin {

// The backend's endpoints that the stand-in answers, by name. It grows with the client: each
// endpoint joins when the game starts to call it.
class Endpoints {
public:
    using Handler = std::function<Reply(const nlohmann::json& body, PlayerStore& players)>;

    // With every endpoint built so far.
    Endpoints();

    void Add(const std::string& name, Handler handler);
    // Nothing when the name is unknown.
    const Handler* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace standin
