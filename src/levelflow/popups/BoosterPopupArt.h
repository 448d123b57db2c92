#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levelflow/popups/BoosterPopupTable.h"

// The panel both booster popups are drawn on: a title with its shadow, the booster's picture on
// a glow, the explanation, one wide button at the bottom and the close corner.
class BoosterPopupArt {
public:
    struct Parts {
        engine::GameObject* panel = nullptr;
        engine::Handle<engine::Text> title, titleShadow, info;
        engine::Handle<engine::Image> picture;
        engine::Handle<engine::Button> button, close;
        engine::Handle<engine::Text> buttonLabel;
    };

    // `pictureY`: the picture's centre above the panel's middle.
    static Parts Build(engine::GameObject& root, float panelHeight, float pictureY,
                       const std::string& buttonLabel, std::function<void()> onButton);
    // A picture of Resources/Sprites/<path>; none when it cannot be read.
    static engine::SpritePtr Load(const std::string& path);
    // An image of `sprite` that lets taps through, aspect kept.
    static engine::GameObject* Picture(engine::GameObject& parent, const std::string& name,
                                       engine::SpritePtr sprite, engine::Vector2 size,
                                       engine::Vector2 position);

    // Both popups hold the six pictures under the same names, in table order.
    template <class Popup>
    static void LoadPictures(Popup& popup) {
        const std::string folder = "Boosters/";
        popup.booster1Sprite = Load(folder + "Booster1");
        popup.booster2Sprite = Load(folder + "Booster2");
        popup.booster3Sprite = Load(folder + "Booster3");
        popup.preLevelBooster1Sprite = Load(folder + "PreLevelBooster1");
        popup.preLevelBooster2Sprite = Load(folder + "PreLevelBooster2");
        popup.preLevelBooster3Sprite = Load(folder + "PreLevelBooster3");
    }
    // Puts the picture of the booster with table index `index` (1 to 6) on `image`, at `size`.
    template <class Popup>
    static void ShowPicture(const Popup& popup, engine::Image* image, int index, engine::Vector2 size) {
        if (!image) return;
        const engine::SpritePtr* sprites[] = {&popup.booster1Sprite,         &popup.booster2Sprite,
                                              &popup.booster3Sprite,         &popup.preLevelBooster1Sprite,
                                              &popup.preLevelBooster2Sprite, &popup.preLevelBooster3Sprite};
        image->SetSprite(*sprites[index - 1]);
        if (auto* rt = image->gameObject().GetComponent<engine::RectTransform>()) rt->SetSizeDelta(size);
    }
    // The entry's title on `title` and its shadow, its explanation on `info` and its picture on the
    // popup's booster image.
    template <class Popup>
    static void ShowEntry(const Popup& popup, const BoosterPopupEntry& entry, engine::Text* title,
                          engine::Text* shadow, engine::Text* info) {
        ShowTexts(entry, title, shadow, info);
        ShowPicture(popup, popup.boosterImage.get(), entry.index, entry.PictureSize());
    }
    static void ShowTexts(const BoosterPopupEntry& entry, engine::Text* title, engine::Text* shadow,
                          engine::Text* info);
};
