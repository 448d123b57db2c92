#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Object trees made by name: a popup's template, an effect, a marble. A builder fills a fresh
// root object named after the template.
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // A new copy under `parent` (or at the root of the active scene). An unknown name, or a
    // builder that throws, is logged and gives nullptr.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    static void Unregister(const std::string& name);
};

}  // namespace engine
