#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text;

// How an immediate label looks.
struct LabelStyle {
    float fontSize = 20;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Labels drawn above everything else for the one frame in which they are asked for: a caller
// draws its label again each frame it wants it seen. Labels of one frame stack from the top of
// the screen in the order drawn. The host object is made on first use and kept across scenes.
class ImmediateLabel : public Component {
public:
    static void Draw(const std::string& text, const LabelStyle& style = {});
    // The texts of the labels on the screen, in order: those drawn for the last frame until the
    // next frame starts.
    static std::vector<std::string> Shown();
    static ImmediateLabel* Instance();

    void Update() override;

private:
    void Place(const std::string& text, const LabelStyle& style);
    void HideFrom(size_t index);

    std::vector<Handle<Text>> lines_;
    size_t used_ = 0;
    int frame_ = -1;
};

}  // namespace engine
