#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace ColorSort {

// One kind of segment, a data asset of the resource folder "Colors". Two segments are of one
// colour when their assets' names are equal; the colour values are never compared.
class ColorSegment {
public:
    // The resource folder of the colour assets.
    static constexpr const char* kFolder = "Colors";

    ColorSegment(std::string name, engine::Color color) : segmentColor(color), name_(std::move(name)) {}

    engine::Color segmentColor;

    engine::Color SegmentColor() const { return segmentColor; }
    const std::string& Type() const { return name_; }
    bool SameColor(const ColorSegment& other) const { return name_ == other.name_; }

private:
    std::string name_;
};

using ColorSegmentPtr = std::shared_ptr<const ColorSegment>;

// Whether two segments are of one colour (by asset name); a missing one matches nothing.
inline bool SameColor(const ColorSegmentPtr& a, const ColorSegmentPtr& b) {
    return a && b && a->SameColor(*b);
}

// Every colour asset of the folder, in the resource store's order: sorted by name, the same
// on every machine. Level files name colours by their 1-based position in this list. An asset
// that cannot be read keeps its place (drawn grey) so the positions after it stay right.
std::vector<ColorSegmentPtr> LoadColorTable();

}  // namespace ColorSort
