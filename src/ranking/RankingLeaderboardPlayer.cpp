/*
 * Builds the template for a leaderboard row and sets its collection picture whenever the row is
 * filled. The registered builder creates the child images and texts, then stores their handles and
 * the sprites to swap on the RankingLeaderboardPlayer component. Both fill methods run the base
 * row's step first and then choose the picture from KPlayer::RankingEvent. The choice is made at
 * fill time, not when the template is built, so a reused row follows the event that is current
 * when it is filled.
 */
#include "ranking/RankingLeaderboardPlayer.h"

#include "engine/Templates.h"
#include "engine/anim/Animator.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/chakrachamp/ChakraChampRewardView.h"
#include "liveops/chakrachamp/ChakraChampTemplates.h"
#include "player/KPlayer.h"
#include "ranking/KReCore.h"
#include "ranking/RePopupKit.h"

namespace {

// A filled box with round corners: the row's backgrounds differ by colour, and the row only
// swaps pictures.
engine::SpritePtr Box(const std::string& name, engine::Color32 fill) {
    constexpr int w = 96, h = 64, r = 14;
    auto texture = engine::Texture2D::CreatePainted(w, h, name, [fill](int x, int y) -> engine::Color32 {
        // Distance from the pixel into a corner square, 0 along the straight edges. With w = 96
        // and r = 14, x = 0 gives 14 and x = 13 gives 1 on the left; x = 82 gives 1 and x = 95
        // gives 14 on the right, so both sides match.
        const int dx = x < r ? r - x : x >= w - r ? x - (w - r - 1) : 0;
        const int dy = y < r ? r - y : y >= h - r ? y - (h - r - 1) : 0;
        // Outside the corner squares one distance is 0 and the other at most r, so the pixel is
        // filled. In a corner, (4, 4) gives 100 + 100 = 200, more than 196, and stays clear, while
        // (5, 5) gives 162 and is filled.
        return dx * dx + dy * dy <= r * r ? fill : engine::Color32{0, 0, 0, 0};
    });
    // The border equals the corner radius, so a Sliced image stretches the middle and keeps the
    // corners round at whatever width the row gets.
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100,
                                  {r, r, r, r});
}

}  // namespace

void RankingLeaderboardPlayer::Initialize(const std::string& playerName, int32_t score) {
    LeaderboardPlayer::Initialize(playerName, score);
    SetCollectionPicture();
}

// Takes no name, unlike Initialize; the base class fills the rest of the player's own row.
void RankingLeaderboardPlayer::InitializePlayer(int32_t score) {
    LeaderboardPlayer::InitializePlayer(score);
    SetCollectionPicture();
}

// With no event the rune sprite is chosen, since the null test comes before Type is read. An empty
// image handle is skipped.
void RankingLeaderboardPlayer::SetCollectionPicture() {
    const auto& event = KPlayer::RankingEvent;
    const bool jewels = event && event->Type == KReType::JewelCarnival;
    if (engine::Image* image = collectionImage.get()) image->SetSprite(jewels ? jewelSprite : runeSprite);
}

// The gift's template must be registered before a row is built, because the builder instantiates
// it by name. The Has test keeps the chakra templates from being registered again when they are
// already there.
void RankingLeaderboardPlayer::RegisterTemplate() {
    // The rows' gift is the chakra race's.
    if (!engine::Templates::Has(ChakraChampRewardView::TemplateName)) ChakraChampTemplates::Register();
    engine::Templates::Register(TemplateName, [](engine::GameObject& root) {
        using engine::Color;
        auto* rt = root.AddComponent<engine::RectTransform>();
        // Anchored along the parent's top edge and stretched to its width, so the x size of 0
        // means full width. The height is 70 - 6 = 64, which leaves a gap of 6 between rows spaced
        // RowHeight apart.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, RowHeight - 6});
        auto* row = root.AddComponent<RankingLeaderboardPlayer>();
        auto* background = root.AddComponent<engine::Image>();
        row->nonPlayerBackgroundSprite = Box("RankingRow", {70, 60, 130, 255});
        row->playerBackgroundSprite = Box("RankingPlayerRow", {236, 150, 52, 255});
        background->SetSprite(row->nonPlayerBackgroundSprite);
        background->SetType(engine::Image::Type::Sliced);
        // One image serves both looks: the handle points to the row's only background, and the two
        // sprites above are what it can be switched between.
        row->playerBackground = background->handle<engine::Image>();
        row->clickDetector = root.handle();

        const std::string sprites = "Resources/Ranking/Sprites/";
        auto picture = [&](const char* name, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 at) {
            engine::GameObject* object = engine::DefaultControls::CreateImage(&root, name, size, Color::White());
            engine::PlaceAt(object, anchor, size, at);
            return object->GetComponent<engine::Image>();
        };
        auto label = [&](const char* name, float fontSize, engine::Vector2 anchor, engine::Vector2 size,
                         engine::Vector2 at) {
            engine::GameObject* object = engine::DefaultControls::CreateText(&root, name, "", fontSize);
            engine::PlaceAt(object, anchor, size, at);
            return object->GetComponent<engine::Text>();
        };
        engine::Image* star = picture("Star", {0, 0.5f}, {44, 44}, {12, 0});
        row->star = star->handle<engine::Image>();
        row->firstPlaceStarImage = engine::Sprite::Load(sprites + "Rank5");
        row->secondPlaceStarImage = engine::Sprite::Load(sprites + "Rank4");
        row->thirdPlaceStarImage = engine::Sprite::Load(sprites + "Rank3");
        row->rankPlacementText = label("Rank", 20, {0, 0.5f}, {56, 40}, {6, 0})->handle<engine::Text>();
        engine::Image* icon = picture("Icon", {0, 0.5f}, {48, 48}, {66, 0});
        icon->SetSprite(engine::Sprite::RoundedBox(12));
        icon->SetColor(Color::FromRGBA8(200, 200, 220));
        row->icon = icon->handle<engine::Image>();
        engine::Text* name = label("Name", 20, {0, 0.5f}, {170, 40}, {126, 0});
        name->SetAlignment(engine::TextAnchor::MiddleLeft);
        row->nameText = name->handle<engine::Text>();
        // Gets no sprite here; SetCollectionPicture assigns one when the row is filled.
        engine::Image* collection = picture("Collection", {1, 0.5f}, {26, 26}, {-150, 0});
        row->collectionImage = collection->handle<engine::Image>();
        row->jewelSprite = engine::Sprite::Disc();
        row->runeSprite = engine::Sprite::RoundedBox(4);
        row->scoreText = label("Score", 22, {1, 0.5f}, {80, 40}, {-62, 0})->handle<engine::Text>();
        engine::Image* reward = picture("Reward", {1, 0.5f}, {30, 30}, {-14, 0});
        // The chest starts hidden, as does the gift below, so a new row shows no reward until one
        // is turned on.
        reward->gameObject().SetActive(false);
        row->reward = reward->handle<engine::Image>();
        row->firstPlaceRewardImage = engine::Sprite::Load(sprites + "ChestClosed1");
        row->secondPlaceRewardImage = engine::Sprite::Load(sprites + "ChestClosed2");
        row->thirdPlaceRewardImage = engine::Sprite::Load(sprites + "ChestClosed3");
        row->fourthPlaceRewardImage = engine::Sprite::Load(sprites + "ChestClosed4");
        // If the gift can't be made, rewardView stays an empty handle and the rest of the row is
        // still built.
        if (engine::GameObject* gift = engine::Templates::Instantiate(ChakraChampRewardView::TemplateName, &root)) {
            engine::PlaceAt(gift, {1, 0.5f}, {44, 44}, {-8, 0});
            gift->SetActive(false);
            row->rewardView = gift->GetComponent<ChakraChampRewardView>()->handle<ChakraChampRewardView>();
        }
        auto* animator = root.AddComponent<engine::Animator>();
        animator->LoadController(RePopupKit::AnimatorName);
        // Starts disabled, so the controller does not animate a row until something enables it.
        animator->SetEnabled(false);
        row->playerAnimator = animator->handle<engine::Animator>();
    });
}
