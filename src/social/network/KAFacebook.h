#pragma once

#include <map>
#include <string>

#include "engine/JsonRecord.h"

// The social-network wrapper. For now the profile data of the social login, which the player
// state reads its e-mail from.
class KAFacebook {
public:
    virtual ~KAFacebook() = default;

    static inline std::map<std::string, engine::Json> facebookData;
};
