/*
 * Writes the skin's text for the key into the text component. An unlisted key clears the text,
 * while a missing skin leaves it as it was.
 */
#include "shell/ui/KTextSkinComponent.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "player/KPlayer.h"
#include "shell/KDebug.h"

void KTextSkinComponent::OnEnable() {
    auto skin = KPlayer::GetSkin(Event);
    if (!skin) return;
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) {
        KDebug::LogError("Failed to get Text component: " + gameObject().name());
        return;
    }
    text->SetText(skin->GetText(TextKey));
}
