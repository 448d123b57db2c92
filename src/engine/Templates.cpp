/*
 * Keeps builders by name in one mutex-guarded map and makes object trees from them. Instantiate
 * takes a copy of the builder, creates the root object, then lets the builder fill it.
 */
#include "engine/Templates.h"

#include <map>
#include <mutex>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, Templates::Builder> builders;
};
Registry& Reg() {
    // Built on first use, so registering from another file's static initializer finds the map
    // ready.
    static Registry r;
    return r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
    std::lock_guard lock(Reg().mutex);
    Reg().builders[name] = std::move(builder);
}

bool Templates::Has(const std::string& name) {
    std::lock_guard lock(Reg().mutex);
    return Reg().builders.count(name) != 0;
}

std::vector<std::string> Templates::Names() {
    std::lock_guard lock(Reg().mutex);
    std::vector<std::string> out;
    for (auto& [n, b] : Reg().builders) out.push_back(n);
    return out;
}

void Templates::Unregister(const std::string& name) {
    std::lock_guard lock(Reg().mutex);
    Reg().builders.erase(name);
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    Builder builder;
    {
        // The lock ends before the builder runs; a builder that instantiates another template
        // would otherwise lock this non-recursive mutex again on the same thread.
        std::lock_guard lock(Reg().mutex);
        auto it = Reg().builders.find(name);
        if (it != Reg().builders.end()) builder = it->second;
    }
    // Also true for a name registered with an empty function.
    if (!builder) {
        Log::Error("Instantiate: no template named '" + name + "'");
        return nullptr;
    }
    GameObject* root = GameObject::Create(name, parent);
    try {
        builder(*root);
    } catch (const std::exception& ex) {
        Log::Error("Instantiate: template '" + name + "' failed: " + ex.what());
        GameObject::Destroy(root);
        return nullptr;
    }
    return root;
}

}  // namespace engine
