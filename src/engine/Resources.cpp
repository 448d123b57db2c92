/*
 * Builds a new ResourceRoot from Paths on each call, keeping neither folder between calls.
 */
#include "engine/Resources.h"

#include "engine/Paths.h"

namespace engine {

ResourceRoot Resources::Shipped() {
    return ResourceRoot(Paths::AssetsFolder() + "/Resources");
}

ResourceRoot Resources::Downloaded() {
    return ResourceRoot(Paths::DataFolder() + "/Downloads");
}

}  // namespace engine
