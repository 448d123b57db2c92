#pragma once

namespace engine {

class GameObject;

// The layout pass of one canvas: top-down, each element first sizes itself (content size
// fitter), is placed in its parent, then places its children (layout groups).
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
};

}  // namespace engine
