/*
 * Puts the picture of one social id on an image, from the shared cache or by download. Init stores
 * the id and either loads at once or leaves a flag for OnEnable; both ways lead through Load to
 * the LoadPicture routine. A download suspends that routine, so it works on its own copy of the id
 * and looks the image up again before setting the sprite.
 */
#include "social/network/ProfileImageGetter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/EncodedPicture.h"
#include "foundation/InternetConnectivity.h"
#include "foundation/KGameSettings.h"
#include "social/network/KAFacebook.h"

std::unordered_map<std::string, engine::SpritePtr>& ProfileImageGetter::_cachedImages() {
    static std::unordered_map<std::string, engine::SpritePtr> cache;
    return cache;
}

void ProfileImageGetter::ResetForTests() { _cachedImages().clear(); }

std::string ProfileImageGetter::PictureAddress(const std::string& fbId) {
    if (!KAFacebook::IsSafeSocialId(fbId)) return {};
    std::string base = KGameSettings::socialGraphBaseUrl();
    if (!base.empty() && base.back() != '/') base += '/';
    return base + fbId + "/picture?type=square";
}

// Reads the texture's size straight away, so the texture must not be null; LoadPicture checks that
// first.
engine::SpritePtr ProfileImageGetter::WholePicture(const std::shared_ptr<engine::Texture2D>& texture) {
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(texture, whole, {0, 0});
}

engine::Image* ProfileImageGetter::ProfileImage() {
    if (engine::Image* image = _profileImage.get()) return image;
    return gameObject().GetComponent<engine::Image>();
}

void ProfileImageGetter::Awake() {
    if (auto* image = gameObject().GetComponent<engine::Image>()) _profileImage = image->handle<engine::Image>();
}

// Several calls while the object is inactive end in one load, of the last id given.
void ProfileImageGetter::Init(const std::string& fbId) {
    _fbId = fbId;
    if (gameObject().activeInHierarchy()) {
        Load();
    } else {
        _shouldLoadImages = true;
    }
}

void ProfileImageGetter::OnEnable() {
    if (!_shouldLoadImages) return;
    // Cleared first, so later enablings do not load again until Init asks for it.
    _shouldLoadImages = false;
    Load();
}

void ProfileImageGetter::Load() {
    // An id of "0" counts as no id, like an empty one; the image keeps what it shows.
    if (_fbId.empty() || _fbId == "0") return;
    StartCoroutine(LoadPicture(_fbId));
}

engine::Routine ProfileImageGetter::LoadPicture(std::string fbId) {
    // With no image to fill, nothing is downloaded.
    if (!ProfileImage()) co_return;
    if (!InternetConnectivity::Check()) co_return;
    engine::SpritePtr picture;
    auto& cache = _cachedImages();
    if (auto cached = cache.find(fbId); cached != cache.end()) {
        picture = cached->second;
    } else {
        const std::string address = PictureAddress(fbId);
        if (address.empty()) {
            engine::Log::Warning("ProfileImageGetter: a social id that cannot form a picture address is skipped");
            co_return;
        }
        auto download = engine::EncodedPicture::Download(address);
        std::shared_ptr<engine::Texture2D> texture = co_await download;
        if (texture) {
            picture = WholePicture(texture);
            // A picture another getter downloaded meanwhile stays.
            cache.emplace(fbId, picture);
        }
    }
    // A failed download ends here with nothing cached, so the next load of this id tries again.
    if (!picture) co_return;
    // Fetched anew because the image may have been destroyed during the download.
    if (engine::Image* image = ProfileImage()) image->SetSprite(picture);
}
