#pragma once

namespace engine {

// A component that tells layout groups how big its element wants to be. A negative value
// means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority on an object wins for each value it gives.
    virtual int layoutPriority() const { return 0; }
};

// A component that sizes its own rectangle (content size fitter) or places its children
// (layout groups); the layout pass calls it top-down before placing the children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers run before the children are placed by their parent's group.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace engine
