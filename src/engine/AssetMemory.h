#pragma once

namespace engine {

// Frees what the engine keeps loaded for later use. A texture still drawn somewhere lives on
// with its users; only the cache lets go of it, so its next load reads the file again.
class AssetMemory {
public:
    static void UnloadUnusedAssets();
};

}  // namespace engine
