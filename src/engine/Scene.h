#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

// Scene switching as the game sees it; forwards to the running world.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedHandler = std::function<void(const std::string& sceneName)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Replaces the active scene at the start of the next frame. An unknown name is logged and
    // ignored; returns false then.
    static bool LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static uint64_t AddSceneLoaded(LoadedHandler handler);
    static void RemoveSceneLoaded(uint64_t token);
};

}  // namespace engine
