#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {

// A readable copy of a texture, made as a device copy is read back: the picture is drawn whole,
// unblended, into a temporary off-screen target of its own size, and the target's pixels become
// a new texture. The target lives only for the call, so no other drawing is disturbed. Nullptr
// (with the reason logged) when no target can be made.
std::shared_ptr<Texture2D> ReadableCopy(const Texture2D& source);

}  // namespace engine
