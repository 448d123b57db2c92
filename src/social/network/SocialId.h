#pragma once

#include <string_view>

// Ids that come from outside (other players' social ids, the network's request ids) end up in
// addresses and paths; only ids made of these characters may.
class SocialId {
public:
    static constexpr size_t kMaxLength = 64;

    // Letters, digits, '_' and '-', 1 to kMaxLength of them.
    static bool IsWellFormed(std::string_view id) {
        if (id.empty() || id.size() > kMaxLength) return false;
        for (char c : id) {
            const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                            c == '-';
            if (!ok) return false;
        }
        return true;
    }
};
