#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// A digest (FNV-1a) of settings that layout components keep in public members: the canvases
// compare digests each time instead of tracking every write to them.
class LayoutDigest {
public:
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// A component whose public settings the layout reads (its registry kind is LayoutSettings).
class ILayoutSettings {
public:
    virtual ~ILayoutSettings() = default;
    virtual void DigestLayoutSettings(LayoutDigest& digest) const = 0;
};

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
// (layout groups); the layout pass calls it top-down before placing the children. It is a
// layout component (registryKind LayoutSettings): the pass asks no other.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers run before the children are placed by their parent's group.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace engine
