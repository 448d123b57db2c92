#pragma once

#include <string>

#include "engine/render/Color32.h"

namespace testsupport {

// The file bytes of a one-colour picture, as a picture server would send them.
std::string PngBytes(int width, int height, engine::Color32 colour);
std::string JpegBytes(int width, int height, engine::Color32 colour);

}  // namespace testsupport
