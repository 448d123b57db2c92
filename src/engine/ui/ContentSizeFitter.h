#pragma once

#include "engine/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// Sizes its own rectangle to what its content asks for (a text's length, a layout group's
// children), on each axis that is not left unconstrained.
class ContentSizeFitter : public Component, public ILayoutController, public ILayoutSettings {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }

    ComponentKind registryKind() const override { return ComponentKind::LayoutSettings; }
    void DigestLayoutSettings(LayoutDigest& d) const override {
        d.Add(horizontalFit);
        d.Add(verticalFit);
    }

private:
    void Fit(int axis);
};

}  // namespace engine
