/*
 * Builds the chapters popup and its cards in code, registers both as templates and runs the popup
 * while it is open. Start loads the pictures and makes a card for each entry of the KChapters
 * table; the first Update scrolls to the featured chapter and clears the pending completion, and
 * each Update then rescales the cards by their distance from the centre.
 * KSceneMap::chapterCompleted links these steps: the cards read it when they are created, so it
 * may be zeroed only afterwards. Button handlers hold handles to the popup and end in a scroll, a
 * map part load or a close through the popup controller.
 */
#include "map/chapters/KPopupChapters.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/AssetFiles.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationEvents.h"
#include "foundation/KGameSettings.h"
#include "foundation/KLocalization.h"
#include "foundation/KSingletoneAudioController.h"
#include "gameplay/KMetaData.h"
#include "map/chapters/ChapterLevelData.h"
#include "map/chapters/KChapters.h"
#include "map/scene/KSceneMap.h"
#include "player/KPlayer.h"
#include "player/KPlayerPrefs.h"
#include "shell/popups/KSingletonePopupController.h"
#include "shell/popups/PlainPopupPanel.h"
#include "shell/popups/PopupText.h"
#include "shell/startup/KSceneLoading.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using engine::DefaultControls;
using engine::GameObject;

// Width of one page, shared by the view, the card root and the content's starting offset. The
// visible card panel is 230 wide, which leaves a gap of 20 between unscaled neighbours.
constexpr float kPage = 250;
constexpr float kCardHeight = 440;

// Both anchors are set to the same point, so the position is an offset from that point of the
// parent. The object must already have a RectTransform; it is used without a check.
engine::RectTransform* Place(GameObject* object, engine::Vector2 anchor, engine::Vector2 position) {
    auto* rt = object->GetComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The y is measured from the parent's top edge and is negative downwards: -27 in the 54-high
// number badge is its middle.
engine::Handle<engine::Text> Label(GameObject* parent, const std::string& name, float size, engine::Vector2 box,
                                   float y, Color colour = Color::White()) {
    GameObject* object = DefaultControls::CreateText(parent, name, "", size, colour);
    engine::RectTransform* rt = Place(object, {0.5f, 1}, {0, y});
    rt->SetSizeDelta(box);
    auto* text = object->GetComponent<engine::Text>();
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Labels do not take pointer hits, so a tap on a text reaches the button beneath it.
    text->SetRaycastTarget(false);
    return text->handle<engine::Text>();
}

// One card: a rounded panel with the chapter's picture, number, name, levels and progress, a
// "completed" ribbon, a shade for a locked chapter and the button into the chapter.
void BuildCard(GameObject& root) {
    root.AddComponent<engine::RectTransform>()->SetSizeDelta({kPage, kCardHeight});
    auto* view = root.AddComponent<KChapter>();
    view->cardAlpha = root.AddComponent<engine::CanvasGroup>()->handle<engine::CanvasGroup>();

    // Must stay the first child of the root: ResizeAll scales child 0, while the root keeps the
    // size and position that the paging relies on.
    GameObject* card = GameObject::Create("Card", &root);
    card->AddComponent<engine::RectTransform>()->SetSizeDelta({230, 420});
    GameObject* background = DefaultControls::CreateImage(card, "Background", {230, 420}, Color::FromRGBA8(250, 244, 228));
    auto* bg = background->GetComponent<engine::Image>();
    bg->SetSprite(engine::Sprite::RoundedBox(28));
    bg->SetType(engine::Image::Type::Sliced);
    view->chapterBGImage = bg->handle<engine::Image>();
    // The whole background is a button. CreateCards gives it the handler that scrolls to this
    // card; entering the chapter is left to the separate button at the bottom.
    auto* select = background->AddComponent<engine::Button>();
    select->SetTargetGraphic(bg);
    view->chapterSelectButton = select->handle<engine::Button>();

    GameObject* picture = DefaultControls::CreateImage(card, "Image", {190, 190}, Color::White());
    Place(picture, {0.5f, 1}, {0, -110});
    picture->GetComponent<engine::Image>()->SetRaycastTarget(false);
    view->chapterImage = picture->GetComponent<engine::Image>()->handle<engine::Image>();

    GameObject* badge = DefaultControls::CreateImage(card, "NumberBadge", {54, 54}, Color::FromRGBA8(232, 96, 76));
    Place(badge, {0.5f, 1}, {-86, -24});
    badge->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    badge->GetComponent<engine::Image>()->SetRaycastTarget(false);
    view->chapterNumber = Label(badge, "Number", 28, {54, 54}, -27);

    const Color ink = Color::FromRGBA8(70, 52, 44);
    view->chapterName.push_back(Label(card, "Name", 26, {220, 34}, -228, ink));
    view->chapterLevels = Label(card, "Levels", 20, {220, 28}, -262, Color::FromRGBA8(120, 100, 90));

    GameObject* progress = GameObject::Create("Progress", card);
    progress->AddComponent<engine::RectTransform>()->SetSizeDelta({190, 30});
    progress->AddComponent<engine::CanvasGroup>();
    Place(progress, {0.5f, 1}, {0, -302});
    GameObject* bar = DefaultControls::CreateImage(progress, "Bar", {190, 24}, Color::FromRGBA8(210, 198, 180));
    bar->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(12));
    bar->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    GameObject* fill = DefaultControls::CreateImage(progress, "Fill", {190, 24}, Color::FromRGBA8(255, 196, 60));
    auto* fillImage = fill->GetComponent<engine::Image>();
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Empty until CreateCards sets it, which it does only for an unlocked chapter with stars still
    // missing.
    fillImage->SetFillAmount(0);
    view->chapterenterScrollBar = fillImage->handle<engine::Image>();
    view->chapterProgress = Label(progress, "ProgressText", 18, {190, 24}, -15, ink);

    GameObject* ribbon = DefaultControls::CreateImage(card, "Completed", {190, 30}, Color::FromRGBA8(92, 184, 92));
    // Takes the same place as the progress bar, 302 below the top edge, so the two overlap unless
    // one of them is hidden.
    Place(ribbon, {0.5f, 1}, {0, -302});
    ribbon->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(14));
    ribbon->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    Label(ribbon, "CompletedText", 18, {190, 30}, -15)->SetText(KLocalization::Get("chapter_completed"));

    GameObject* enter = DefaultControls::CreateButton(card, "EnterButton", KLocalization::Get("play"), {150, 52});
    Place(enter, {0.5f, 0}, {0, 44});
    view->chapterenterButton = enter->GetComponent<engine::Button>()->handle<engine::Button>();

    // Added last so that it lies over the rest of the card. It takes no pointer hits, so a locked
    // card can still be tapped to scroll to it.
    GameObject* shade = DefaultControls::CreateImage(card, "LockShade", {230, 420}, Color{0.1f, 0.1f, 0.15f, 0.45f});
    shade->GetComponent<engine::Image>()->SetSprite(engine::Sprite::RoundedBox(28));
    shade->GetComponent<engine::Image>()->SetType(engine::Image::Type::Sliced);
    shade->GetComponent<engine::Image>()->SetRaycastTarget(false);

    view->animator = PopupText::DefaultAnimator(root, "ChapterCard");
}

// Fills the handles that the popup's methods later read: title, close button, scroll view, content
// panel and animator. The cards are not part of this template; they are added under the content
// panel in CreateCards.
void BuildPopup(GameObject& root) {
    auto* popup = PlainPopupPanel::MakeRoot<KPopupChapters>(root);
    PlainPopupPanel look;
    look.size = {520, 700};
    look.colour = Color::FromRGBA8(46, 52, 78);
    look.lines = {{"Title", 30, -50, 50}};
    const PlainPopupPanel::Parts parts = look.Build(root);
    // Index 0 is the single "Title" entry of look.lines above.
    parts.lines[0]->SetText(KLocalization::Get("chapters"));
    popup->titleRoot = parts.lines[0]->rectTransform()->handle<engine::RectTransform>();
    GameObject* close = PopupText::CloseButton(*parts.panel);
    popup->closeButton = close->GetComponent<engine::Button>()->handle<engine::Button>();

    // The view is one page wide and shows no mask: the neighbouring cards peek in beside it.
    GameObject* viewObject = GameObject::Create("ChaptersScrollView", parts.panel);
    auto* viewRt = viewObject->AddComponent<engine::RectTransform>();
    viewRt->SetSizeDelta({kPage, kCardHeight});
    viewRt->SetAnchoredPosition({0, -20});
    // Nearly invisible at an alpha of 0.01, yet it gives the view a graphic on which a drag can
    // land between the cards.
    viewObject->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
    auto* scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->snapToPages = true;
    GameObject* content = GameObject::Create("ChaptersScrollingPanel", viewObject);
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    contentRt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot on its left edge the panel grows to the right when CreateCards widens it. The
    // offset of -125 puts that edge on the left edge of the view, so the first card starts out
    // centred.
    contentRt->SetPivot({0, 0.5f});
    contentRt->SetSizeDelta({kPage, kCardHeight});
    contentRt->SetAnchoredPosition({-kPage / 2, 0});
    scroll->SetViewport(viewRt);
    scroll->SetContent(contentRt);
    popup->ChaptersScrollView = scroll->handle<engine::ScrollRect>();
    popup->ChaptersScrollingPanel = contentRt->handle<engine::RectTransform>();
    popup->animator = PopupText::DefaultAnimator(root, "PopupChapters");
}

}  // namespace

// Has to run before a popup starts, because CreateCards instantiates the card template by its
// name.
void KPopupChapters::RegisterTemplate() {
    engine::Templates::Register(kCardTemplate, BuildCard);
    engine::Templates::Register(kTemplate, BuildPopup);
}

int32_t KPopupChapters::UnlockedCount() {
    const int32_t scored = KPlayer::GetLevelScoresCount();
    // Needed as a case of its own: past the last boundary GetChapterNumber finds no chapter and
    // falls back to 1. Otherwise, with chapter 1 ending at level 10, ten scored levels look up
    // level 11 and unlock chapter 2.
    if (scored >= KMetaData::GetNumberOfAllLevels()) return KGameSettings::NumberOfChapters();
    return KChapters::GetChapterNumber(scored + 1);
}

// The order of the tests matters: a locked chapter is never reported by its stars, and the
// completion transition needs a full star count. With 3 unlocked, chapter 4 is locked, chapter 2
// at 44 of 45 is in progress, and at 45 of 45 it plays the transition only if it is the one just
// completed.
std::string KPopupChapters::CardState(const Chapter& chapter, int32_t unlockedCount, int32_t chapterCompleted) {
    if (chapter.chapterNumber > unlockedCount) return "LockedDefaultState";
    if (chapter.starsCollected != chapter.starsAvailable) return "InProgressDefaultState";
    if (chapter.chapterNumber == chapterCompleted) return "FromInProgressToCompletedTransition";
    return "CompletedDefaultState";
}

int32_t KPopupChapters::FeaturedChapter(int32_t chapterCompleted) {
    // Zero stands for "no chapter just completed".
    if (chapterCompleted != 0) return chapterCompleted;
    const int32_t scored = KPlayer::GetLevelScoresCount();
    int32_t chapter = KChapters::GetChapterNumber(scored);
    // With chapter 1 ending at level 10, ten scored levels feature chapter 2 and seven feature
    // chapter 1. The second test keeps the result from stepping past the final chapter.
    if (KMetaData::isLastLevelInMapPart(scored) && scored != KMetaData::GetNumberOfAllLevels()) ++chapter;
    return chapter;
}

// The index in the result equals the number in the file name, which CreateCards relies on. That is
// why loading stops at a gap instead of skipping it: without "3.png" the list holds 0 to 2 even if
// "4.png" exists.
std::vector<engine::SpritePtr> KPopupChapters::LoadChapterImages() {
    std::vector<engine::SpritePtr> images;
    for (int32_t n = 0;; ++n) {
        const std::string path = std::string(kImagesFolder) + "/" + std::to_string(n) + ".png";
        if (!engine::AssetFiles::Find(path, {})) break;
        engine::SpritePtr sprite = engine::Sprite::Load(path);
        // A picture that exists but cannot be loaded also ends the list, to keep index and number
        // equal.
        if (!sprite) {
            engine::Log::Error("KPopupChapters: the chapter picture " + path + " does not read");
            break;
        }
        images.push_back(std::move(sprite));
    }
    if (images.empty()) engine::Log::Error(std::string("KPopupChapters: no chapter pictures in ") + kImagesFolder);
    return images;
}

void KPopupChapters::Awake() {
    // Lets an animation call Hide by name. The close button only starts the closing animation when
    // there is an animator, so the actual hiding then depends on this event.
    engine::AnimationEvents::Register(*this, "Hide", std::function<void()>([this] { Hide(); }));
}

void KPopupChapters::Start() {
    // Pictures come first, since CreateCards chooses from them. Scrolling to a chapter waits for
    // the first Update, when the cards exist and the content has its full width.
    chapterImages = LoadChapterImages();
    CreateCards();
    firstUpdate = true;
}

void KPopupChapters::CreateCards() {
    const std::map<int32_t, Chapter>& chapters = KChapters::Chapters();
    const int32_t unlocked = UnlockedCount();
    const auto count = static_cast<int32_t>(chapters.size());
    engine::RectTransform* panel = ChaptersScrollingPanel.get();
    // All slots start as empty handles, so a card that could not be made leaves a gap that
    // ResizeAll skips and the other indexes stay right.
    ChaptersObjects.assign(static_cast<size_t>(count), {});
    auto image = [this](size_t index) -> engine::SpritePtr {
        return index < chapterImages.size() ? chapterImages[index] : nullptr;
    };
    for (const auto& entry : chapters) {
        // A named copy, not a structured binding: lambdas below capture it, which clang refuses.
        const auto n = entry.first;
        const auto& chapter = entry.second;
        engine::GameObject* card = engine::Templates::Instantiate(chapterCard, panel ? &panel->gameObject() : nullptr);
        KChapter* view = card ? card->GetComponent<KChapter>() : nullptr;
        // A template without a KChapter costs only this one card: what was made is destroyed and
        // the loop goes on.
        if (!view) {
            engine::Log::Error("KPopupChapters: the card template " + chapterCard + " makes no chapter card");
            if (card) engine::GameObject::Destroy(card);
            continue;
        }
        // chapterCompleted is still set here, because FirstFrame clears it in a later Update.
        // Cleared earlier, the completed chapter would show its plain final state and play no
        // sound.
        const std::string state = CardState(chapter, unlocked, KSceneMap::chapterCompleted);
        if (engine::Animator* a = view->animator.get()) a->Play(state, -1, 0);
        // A locked card gets no enter handler, level range or progress text, and shows picture 0.
        // Its number and name are still filled in below.
        if (n <= unlocked) {
            if (chapter.starsCollected != chapter.starsAvailable) {
                // With 12 of 30 stars the bar fills to 0.4 and the text reads "12/30". The test
                // for zero avoids a division by zero.
                view->SetChapterScroolbar(chapter.starsAvailable > 0 ? static_cast<float>(chapter.starsCollected) /
                                                                           static_cast<float>(chapter.starsAvailable)
                                                                     : 0.0f);
                view->SetChapterProgress(std::to_string(chapter.starsCollected) + "/" +
                                         std::to_string(chapter.starsAvailable));
            } else if (n == KSceneMap::chapterCompleted) {
                if (auto* audio = KSingletoneAudioController::Instance()) audio->PlaySound("Chapters");
            }
            if (engine::Button* enter = view->chapterenterButton.get()) {
                // Holds a handle and looks the popup up at click time, so a click after the popup
                // is gone does nothing.
                enter->onClick.AddListener([self = handle<KPopupChapters>(), n] {
                    if (KPopupChapters* popup = self.get()) popup->LoadChapter(n);
                });
            }
            view->SetChapterLevels(KLocalization::Get("levels") + " " + std::to_string(chapter.startLevel) + "-" +
                                   std::to_string(chapter.endLevel));
            // Chapters past the pictures reuse the art of the chapter the recycle table names.
            size_t picture = static_cast<size_t>(n);
            // With pictures 0 to 4, chapter 7 is out of range; a recycle entry from "7" to 3 gives
            // it picture 3. Without an entry the mask is 7 again, which is logged, and the card
            // gets a null sprite.
            if (picture >= chapterImages.size()) {
                const int32_t borrowed = ChapterLevelData::Instance().GetChapterMask(n);
                // Zero or a negative number becomes an index just past the end, so it takes the
                // error path instead of turning into a huge unsigned value or showing the locked
                // picture.
                picture = borrowed > 0 ? static_cast<size_t>(borrowed) : chapterImages.size();
                if (picture >= chapterImages.size())
                    engine::Log::Error("KPopupChapters: chapter " + std::to_string(n) +
                                       " has no picture and the recycle table sends it to none (" +
                                       std::to_string(borrowed) + ")");
            }
            view->SetChapterImage(image(picture));
        } else {
            view->SetChapterImage(image(0));
        }
        view->SetChapterNumber(n);
        view->SetChapterName(chapter.name);
        card->transform().SetLocalScale({1, 1, 1});
        if (auto* rt = card->GetComponent<engine::RectTransform>()) {
            // One page a card, in chapter order.
            const float page = panel && ChaptersScrollView ? ChaptersScrollView->viewport()->rect().width : 0;
            // Anchored and pivoted at the left middle of the content, so x is the card's left
            // edge: with pages of 250, card 3 starts at 500.
            rt->SetAnchors({0, 0.5f}, {0, 0.5f});
            rt->SetPivot({0, 0.5f});
            rt->SetAnchoredPosition({page * static_cast<float>(n - 1), 0});
        }
        if (engine::Button* select = view->chapterSelectButton.get()) {
            // Added for locked cards as well, since it only scrolls.
            select->onClick.AddListener([self = handle<KPopupChapters>(), n] {
                if (KPopupChapters* popup = self.get()) popup->SetFeatured(n);
            });
        }
        // Guards the index: a chapter number outside 1 to count still gets a card, but no slot,
        // and so no resizing.
        if (n >= 1 && n <= count) ChaptersObjects[static_cast<size_t>(n - 1)] = view->handle<KChapter>();
    }
    // The content must be as wide as all pages together, for example 3000 for 12 cards of 250. Its
    // height is kept.
    if (panel && ChaptersScrollView && ChaptersScrollView->viewport()) {
        const float page = ChaptersScrollView->viewport()->rect().width;
        panel->SetSizeDelta({page * static_cast<float>(count), panel->sizeDelta().y});
    }
}

void KPopupChapters::Update() {
    // Runs ahead of the resizing, which is repeated in each Update so that the cards follow the
    // scroll position without a scroll callback.
    if (firstUpdate) FirstFrame();
    if (!ChaptersObjects.empty()) ResizeAll();
}

void KPopupChapters::FirstFrame() {
    if (KSceneMap::chapterCompleted != 0) {
        SetFeatured(KSceneMap::chapterCompleted);
        // Used up once shown, so that the next opening does not repeat the transition and the
        // sound.
        KSceneMap::chapterCompleted = 0;
    } else {
        SetFeatured(FeaturedChapter(0));
    }
    firstUpdate = false;
    // Both stored values are reset before the map's flag is refreshed on the last line.
    KPlayerPrefs::SetShowNewChaptersFlag(0);
    KPlayerPrefs::SetCompletedChaptersNumber(0);
    KSceneMap::ShowNewChaptersFlag();
}

void KPopupChapters::ResizeAll() {
    const float x = ChaptersScrollingPanel ? ChaptersScrollingPanel->transform().localPosition().x : 0;
    for (const auto& handle : ChaptersObjects) {
        KChapter* card = handle.get();
        if (!card) continue;
        auto* rt = card->gameObject().GetComponent<engine::RectTransform>();
        const float width = rt ? rt->rect().width : 0;
        // The content's x plus the card's x plus half its width is the card's centre relative to
        // the view's. At the start x is -125, so cards 1, 2 and 3 lie at 0, 250 and 500 and get
        // scales of 0.8, 0.64 and about 0.53.
        const float d = std::abs(x + card->transform().localPosition().x + width / 2);
        if (card->gameObject().childCount() > 0) {
            const float k = KChapter::ScaleAt(d);
            card->gameObject().GetChild(0)->transform().SetLocalScale({k, k, 1});
        }
        // Card 4, at 750 in the same example, becomes fully transparent; card 3 at 500 stays
        // visible.
        if (engine::CanvasGroup* alpha = card->cardAlpha.get()) alpha->SetAlpha(d >= KChapter::kVisibleDistance ? 0 : 1);
        card->distance = d;
    }
    // Written on each pass, so a scale given to the title or the view elsewhere lasts only until
    // the next Update.
    if (engine::RectTransform* title = titleRoot.get()) title->transform().SetLocalScale({1.4f, 1.4f, 1});
    if (engine::ScrollRect* view = ChaptersScrollView.get()) {
        // The view is drawn larger when the popup opens over the map scene than over another
        // scene.
        const float s = KSceneLoading::IsActiveScene("SceneMap") ? 1.3f : 0.75f;
        view->transform().SetLocalScale({s, s, 1});
    }
}

void KPopupChapters::OnShow(const Parameters&) {
    if (engine::Button* close = closeButton.get()) {
        close->onClick.AddListener([self = handle<KPopupChapters>()] {
            KPopupChapters* popup = self.get();
            if (!popup) return;
            // With an animator the handler only starts the closing animation and leaves Hide to
            // the event registered in Awake; without one it hides at once. The sounds play in both
            // cases.
            if (engine::Animator* a = popup->animator.get()) {
                a->Play("PopupChapter_out", -1, 0);
            } else {
                popup->Hide();
            }
            if (auto* audio = KSingletoneAudioController::Instance()) {
                audio->PlaySound("Click1");
                audio->PlaySound("PopupClose");
            }
        });
    }
    if (engine::Animator* a = animator.get()) a->Play("PopupChapter_in", -1, 0);
}

// Hide() leads here too, so closing goes through the controller; without a controller nothing
// happens.
void KPopupChapters::ClosePopup() {
    if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
}

void KPopupChapters::LoadChapter(int32_t chapterNumber) {
    if (chapterNumber == KSceneMap::currentMapPart) {
        ClosePopup();
        return;
    }
    // The callback captures nothing and asks for the controller again when it runs, so it does not
    // depend on this popup still existing after the load.
    KSceneMap::LoadMapPart(chapterNumber, [] {
        if (auto* popups = KSingletonePopupController::Instance()) popups->HidePopup();
    });
}

void KPopupChapters::SetFeatured(int32_t chapterNumber) {
    // Pages count from 0 and chapters from 1: chapter 3 is page 2.
    if (engine::ScrollRect* view = ChaptersScrollView.get()) view->GoToPage(chapterNumber - 1);
}
