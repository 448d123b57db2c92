#pragma once

#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// Shows the social-network picture of one social id on an image, through one cache of
// downloaded pictures shared by every getter for the whole run.
class ProfileImageGetter : public engine::Component {
public:
    // Never emptied while the game runs (tests call ResetForTests).
    static std::unordered_map<std::string, engine::SpritePtr>& _cachedImages();
    // The graph service's base address, followed by the id and "/picture?type=square"; empty
    // for an id that may not go into an address.
    static std::string PictureAddress(const std::string& fbId);
    static void ResetForTests();
    // A picture of the whole texture with its pivot at the bottom-left corner.
    static engine::SpritePtr WholePicture(const std::shared_ptr<engine::Texture2D>& texture);

    engine::Handle<engine::Image> _profileImage;
    std::string _fbId;
    bool _shouldLoadImages = false;

    // The set image, else the one on this object.
    engine::Image* ProfileImage();
    // Loads at once when the object is active in the scene, else on its next enabling.
    void Init(const std::string& fbId);

    void Awake() override;
    void OnEnable() override;

private:
    void Load();
    engine::Routine LoadPicture(std::string fbId);
};
