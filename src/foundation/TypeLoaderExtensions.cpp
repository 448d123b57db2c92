/*
 * Holds the one registry that the header's templates fill and search, creating it on first use so
 * that statics in other .cpp files can register during start-up.
 */
#include "foundation/TypeLoaderExtensions.h"

#include <algorithm>

TypeLoaderExtensions::Registry& TypeLoaderExtensions::registry() {
    static Registry r;
    return r;
}

// The caller already holds the registry mutex, which is not recursive, so locking here would
// deadlock.
void TypeLoaderExtensions::AddName(std::string name, const std::type_info& type) {
    auto& names = registry().names;
    std::type_index index(type);
    if (std::none_of(names.begin(), names.end(), [&](const auto& n) { return n.second == index; }))
        names.emplace_back(std::move(name), index);
}

std::vector<std::string> TypeLoaderExtensions::GetLoadableTypes() {
    std::lock_guard lock(registry().mutex);
    std::vector<std::string> out;
    for (const auto& [name, type] : registry().names) out.push_back(name);
    return out;
}
