/*
 * Lets an object state its layout sizes by hand through plain public fields, which the overrides
 * hand straight to the layout code. Since writes to the fields raise no signal, a digest of them
 * is what reveals a change.
 */
#pragma once

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Overrides the sizes an element reports to layout groups, or takes it out of their layout.
class LayoutElement : public Component, public ILayoutElement, public ILayoutSettings {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    // Above the interface's default of 0, so these values win over an element that keeps that
    // default.
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    ComponentKind registryKind() const override { return ComponentKind::LayoutSettings; }
    // A new field that affects layout must be added here too, or a change to it alone leaves the
    // digest the same.
    void DigestLayoutSettings(LayoutDigest& d) const override {
        d.Add(ignoreLayout);
        for (float v : {minWidthValue, minHeightValue, preferredWidthValue, preferredHeightValue, flexibleWidthValue,
                        flexibleHeightValue})
            d.Add(v);
        d.Add(priority);
    }
};

}  // namespace engine
