#include "shell/ui/KScaleComponent.h"

#include "engine/GameObject.h"
#include "player/KPlayer.h"

void KScaleComponent::Awake() {
    auto skin = KPlayer::GetSkin(eventType);
    if (!skin) return;
    // An unlisted key would read as 0 and shrink the element to nothing; it keeps its size.
    std::optional<int32_t> factor = skin->GetScale(scaleKey);
    if (!factor || *factor == -1) return;
    auto f = static_cast<float>(*factor);
    transform().SetLocalScale(transform().localScale() * f);
}
