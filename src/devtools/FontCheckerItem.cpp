/*
 * Fills one line of a font check list, names its object after the key and switches it on.
 */
#include "devtools/FontCheckerItem.h"

#include "engine/GameObject.h"

void FontCheckerItem::Init(const std::string& key, const std::string& value) {
    if (engine::Text* text = languageText.get()) text->SetText(key + ",    <color=#C8FF70>" + value);
    gameObject().SetName(key);
    gameObject().SetActive(true);
}

void FontCheckerItem::Activate(bool active) { gameObject().SetActive(active); }
