/*
 * Dropping unused assets comes down to emptying the cache of Texture2D.
 */
#include "engine/AssetMemory.h"

#include "engine/render/Texture2D.h"

namespace engine {

void AssetMemory::UnloadUnusedAssets() { Texture2D::ClearCache(); }

}  // namespace engine
