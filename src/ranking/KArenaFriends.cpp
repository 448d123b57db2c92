/*
 * Ranks the player and their friends by arena score in a strip of rows and puts friends' pictures
 * beside the pins. Awake copies the stored record and asks the backend; SetArenaFriends takes the
 * answer, keeps the entries that share the record's version, rebuilds the rows and has
 * SetFriendOnPin place the boxes. Pictures not loaded yet are polled and filled in later, through
 * fbUsersWithNoImage and friendsOnPin, both keyed by the user's id. In a score list the first
 * element is the arena version and the level scores follow it.
 */
#include "ranking/KArenaFriends.h"

#include <algorithm>
#include <numeric>

#include "backend/api/KDBWebService.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Placement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KLocalization.h"
#include "gameplay/MarbleArt.h"
#include "map/hud/KMapButton.h"
#include "map/quests/KQuests.h"
#include "player/KPlayer.h"
#include "ranking/KSceneArena.h"

using engine::GameObject;

namespace {

// The answer as an id-to-scores table, whether it came bare or as a JSON string of its text.
std::optional<std::vector<std::pair<std::string, std::vector<int32_t>>>> ReadScores(const std::string& text,
                                                                                    std::string& why) {
    // Text that parses to a JSON string is parsed a second time, and the result must then be an
    // object. On failure nothing is returned and why holds the reason.
    auto outer = engine::JsonRecord::ParseText(text);
    if (!outer) {
        why = outer.error();
        return std::nullopt;
    }
    engine::Json table = *outer;
    if (table.is_string()) {
        auto inner = engine::JsonRecord::ParseText(table.get<std::string>());
        if (!inner) {
            why = inner.error();
            return std::nullopt;
        }
        table = std::move(*inner);
    }
    if (!table.is_object()) {
        why = std::string("expected an object, got ") + table.type_name();
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::vector<int32_t>>> rows;
    for (const auto& [id, list] : table.items()) {
        auto scores = engine::JsonRecord::FromJson<std::vector<int32_t>>(list);
        // One list that does not read as integers rejects the whole answer, so no partly read
        // table comes back.
        if (!scores) {
            why = id + ": " + scores.error();
            return std::nullopt;
        }
        rows.emplace_back(id, std::move(*scores));
    }
    return rows;
}

// place counts from zero and has to stay within 0 to 2, as it indexes the three colours directly;
// the sprite's name counts from one.
engine::SpritePtr MarbleArtBadge(int place) {
    const engine::Color colours[] = {engine::Color::FromRGBA8(245, 200, 50), engine::Color::FromRGBA8(200, 205, 215),
                                     engine::Color::FromRGBA8(205, 130, 70)};
    return MarbleArt::Marble("ArenaPlace" + std::to_string(place + 1), colours[place], MarbleArt::Pattern::Star,
                             engine::Color::White());
}

}  // namespace

// SortValue sums the whole list, version included. For 7, 100, 50 it is 157, while the row shows
// 150; the order is not affected, since the ranked entries share one version. The sum is kept in
// 64 bits, and the list is moved last because both values are read from it first.
KArenaFriends::DataHolder KArenaFriends::MakeEntry(std::string name, std::vector<int32_t> scores) {
    DataHolder entry;
    entry.Name = std::move(name);
    entry.SortValue = std::accumulate(scores.begin(), scores.end(), int64_t{0});
    entry.SortValueSpecial = scores.size() > 1 ? scores[1] : 0;
    entry.Scores = std::move(scores);
    return entry;
}

void KArenaFriends::Awake() {
    instance = handle<KArenaFriends>();
    entries.clear();
    fbUsersWithNoImage.clear();
    friendsOnPin.clear();
    arenaData = KArenaData::GetArenaDataFromDevice();
    // -1 stands for no record. The version is set before the request goes out, because
    // SetArenaFriends uses it to filter the answer.
    arenaVersion = arenaData ? arenaData->version : -1;
    if (KDBWebService* client = KDBWebService::Instance()) client->KGetArenaFriends();
}

void KArenaFriends::OnEnable() {
    StartCoroutine(Fading());
    if (GameObject* rows = content.get()) rows->transform().SetLocalScale({1.35f, 1.35f, 1});
}

void KArenaFriends::OnDestroy() {
    // Another instance may have registered itself by now, and its handle must survive the end of
    // this one.
    if (instance.get() == this) instance = {};
}

void KArenaFriends::SetArenaFriends(const std::string& json) {
    entries.clear();
    std::vector<int32_t> own{arenaVersion};
    if (arenaData)
        for (const auto& level : arenaData->arenaLevels) own.push_back(level.score);
    entries.push_back(MakeEntry(KPlayer::GetPlayerFBID(), std::move(own)));

    std::string why;
    auto rows = ReadScores(json, why);
    if (!rows) {
        engine::Log::Warning("GetArenaFriends answer does not read: " + why);
        // The player's own entry was already added and is dropped again; rows already on screen
        // stay, as they are replaced further down.
        entries.clear();
        return;
    }
    // Entries of another arena, or with no score after the version, are left out: for version 7, a
    // list of 6, 90 goes and so does a lone 7.
    for (auto& [id, scores] : *rows)
        if (scores.size() > 1 && scores.front() == arenaVersion) entries.push_back(MakeEntry(id, std::move(scores)));
    // The player's entry was added first, so the stable sort keeps it ahead of friends with an
    // equal total.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DataHolder& a, const DataHolder& b) { return a.SortValue > b.SortValue; });

    StartCoroutine(FadeIn());
    const size_t levels = arenaData ? arenaData->arenaLevels.size() : 0;
    pinFrCntrs.assign(levels, 0);
    GameObject* parent = content.get();
    if (!parent) return;
    for (int i = parent->childCount(); i-- > 0;) GameObject::Destroy(parent->GetChild(i));
    const std::string me = KPlayer::GetPlayerFBID();
    const KArenaData record = arenaData.value_or(KArenaData{});
    int32_t place = 0;
    bool meShown = false;
    for (const DataHolder& entry : entries) {
        // Counts entries before any test, so an entry whose row is hidden still takes up its
        // place.
        ++place;
        GameObject* object = engine::Templates::Instantiate(kRowTemplate, parent);
        KArenaFriend* row = object ? object->GetComponent<KArenaFriend>() : nullptr;
        if (!row) continue;
        // The first entry with the player's id is taken as their own; a second one is handled as a
        // friend's.
        const bool isMe = !meShown && entry.Name == me;
        meShown = meShown || isMe;
        const KFBUser* user = row->SetFriendData(*parent, entry.Name, entry.Scores, record, isMe);
        if (user && !isMe) SetFriendOnPin(*user, entry.Scores);
        if (user && row->waitsForPicture) fbUsersWithNoImage[user->fbID] = row->handle<KArenaFriend>();
        if (engine::Text* text = row->placeText.get()) {
            text->SetText(std::to_string(place));
            text->gameObject().SetActive(true);
        }
        if (engine::Image* badge = row->placeImage.get()) {
            const engine::SpritePtr sprite = place == 1 ? firstPlace : place == 2 ? secondPlace : place == 3 ? thirdPlace : nullptr;
            badge->gameObject().SetActive(place <= 3);
            if (sprite) badge->SetSprite(sprite);
        }
    }
    if (!fbUsersWithNoImage.empty()) {
        // A loop from an earlier answer may still be running; it is stopped so that one loop
        // serves the shared table.
        StopCoroutine(pictures_);
        pictures_ = StartCoroutine(Pictures());
    }
}

void KArenaFriends::SetFriendOnPin(const KFBUser& user, const std::vector<int32_t>& scores) {
    KSceneArena* arena = scene.get() ? scene.get() : KSceneArena::instance.get();
    const auto levels = static_cast<int32_t>(pinFrCntrs.size());
    if (!arena || levels < 2) return;
    // The length of the score list picks the pin: 7, 100, 50 with ten levels gives i = 3 and child
    // 2 of the pins. The cap at levels - 1 keeps i a valid index into pinFrCntrs.
    const int32_t i = std::min(static_cast<int32_t>(scores.size()), levels - 1);
    GameObject* pins = arena->arenaButtons.get();
    if (!pins || i - 1 < 0 || i - 1 >= pins->childCount()) return;
    GameObject* pin = pins->GetChild(i - 1);
    KMapButton* button = pin->GetComponentInChildren<KMapButton>();
    auto* buttonRect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The pictures stand on the pins' own layer, so they move and scale with them.
    GameObject* layer = pins->parent() ? pins->parent() : (arena->backgroundRect.get() ? &arena->backgroundRect->gameObject() : nullptr);
    GameObject* box = layer ? engine::Templates::Instantiate(kFriendBoxTemplate, layer) : nullptr;
    if (!box || !buttonRect) return;
    friendsOnPin[user.fbID] = box->handle();
    if (auto* canvas = box->GetComponent<engine::Canvas>()) canvas->SetSortingOrder(6);
    box->transform().SetLocalScale({1, 1, 1});
    // The path of child 0, then child 0, follows the box template's Frame and Picture; a change to
    // that nesting has to be made here and in Pictures too.
    if (box->childCount() > 0 && box->GetChild(0)->childCount() > 0)
        if (auto* image = box->GetChild(0)->GetChild(0)->GetComponent<engine::Image>())
            image->SetSprite(user.profilePictureSprite);
    // The first box on a pin is shifted by 0, the second by 15 and the third by 30, so they do not
    // cover each other completely.
    const auto counter = static_cast<float>(pinFrCntrs[static_cast<size_t>(i)]++);
    if (auto* rect = box->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(buttonRect->anchoredPosition() + engine::Vector2{15.f * counter, 120});
}

// Raises the alpha of the whole content by the frame time, so it is full after about a second. It
// drives the content's own group, separate from the row groups that Fading sets.
engine::Routine KArenaFriends::FadeIn() {
    auto* group = content.get() ? content->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) co_return;
    group->SetAlpha(0);
    while (group->alpha() < 1) {
        group->SetAlpha(group->alpha() + engine::Time::deltaTime());
        co_await engine::NextFrame();
    }
}

// Looks once a second for pictures that have arrived since and ends when none is awaited. A friend
// not in the table or not loaded stays for the next round.
engine::Routine KArenaFriends::Pictures() {
    while (!fbUsersWithNoImage.empty()) {
        co_await engine::WaitForSeconds(1.0f);
        for (auto it = fbUsersWithNoImage.begin(); it != fbUsersWithNoImage.end();) {
            auto found = KPlayer::listFBFriendsUsingApp.find(it->first);
            if (found == KPlayer::listFBFriendsUsingApp.end() || !found->second.isImageLoaded) {
                ++it;
                continue;
            }
            if (KArenaFriend* row = it->second.get()) {
                row->gameObject().SetActive(true);
                if (engine::Image* picture = row->profilna.get()) picture->SetSprite(found->second.profilePictureSprite);
            }
            if (auto pin = friendsOnPin.find(it->first); pin != friendsOnPin.end())
                if (GameObject* box = pin->second.get(); box && box->childCount() > 0 && box->GetChild(0)->childCount() > 0)
                    if (auto* image = box->GetChild(0)->GetChild(0)->GetComponent<engine::Image>())
                        image->SetSprite(found->second.profilePictureSprite);
            it = fbUsersWithNoImage.erase(it);
        }
    }
}

// Rows fade out towards the ends of the list.
engine::Routine KArenaFriends::Fading() {
    for (;;) {
        GameObject* list = view.get();
        GameObject* rows = content.get();
        auto* viewRect = list ? list->GetComponent<engine::RectTransform>() : nullptr;
        if (viewRect && rows) {
            const float a = viewRect->rect().width / 4;
            for (int i = 0; i < rows->childCount(); ++i) {
                GameObject* row = rows->GetChild(i);
                // Measured in the view's own space, so the scale set on the content in OnEnable is
                // already part of the distance.
                const engine::Vector3 at = list->transform().InverseTransformPoint(row->transform().position());
                const float d = std::abs(at.x - viewRect->rect().center().x);
                // With a view 400 wide, a is 100: a row 50 from the centre has alpha 1, at 150 it
                // has 0.5, and from 200 on 0. A width of zero gives 1 and avoids the division.
                const float alpha = a <= 0 ? 1 : d < a ? 1 : d <= 2 * a ? (2 * a - d) / a : 0;
                if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
            }
        }
        // Stands outside the test, because a pass without a wait would spin for good while the
        // view or content is missing.
        co_await engine::NextFrame();
    }
}

// ---- KArenaFriend -------------------------------------------------------------------------------

const KFBUser* KArenaFriend::SetFriendData(GameObject&, const std::string& id, const std::vector<int32_t>& scores,
                                           const KArenaData&, bool isMe) {
    // The returned pointer refers to data KPlayer holds; null tells the caller that the id is
    // unknown and the row is hidden.
    const KFBUser* user = nullptr;
    if (isMe) {
        user = &KPlayer::myFBUser;
    } else {
        auto found = KPlayer::listFBFriendsUsingApp.find(id);
        if (found == KPlayer::listFBFriendsUsingApp.end()) {
            gameObject().SetActive(false);
            return nullptr;
        }
        user = &found->second;
    }
    waitsForPicture = false;
    if (engine::Image* picture = profilna.get()) {
        if (user->isImageLoaded && user->profilePictureSprite) {
            picture->SetSprite(user->profilePictureSprite);
        } else {
            KQuests* quests = KQuests::Instance();
            if (quests && !quests->avatarImages.empty())
                picture->SetSprite(quests->avatarImages[engine::Random::Global().Next(0, static_cast<int>(quests->avatarImages.size()))]);
            waitsForPicture = true;
        }
    }
    std::string name = user->fbName;
    if (isMe && (name.empty() || name == "user_me")) name = KLocalization::Get("user_me");
    if (engine::Text* text = ime.get()) text->SetText(name);
    int64_t total = 0;
    for (size_t i = 1; i < scores.size(); ++i) total += scores[i];
    if (engine::Text* text = scoretext.get()) text->SetText(std::to_string(total));
    return user;
}

// ---- Templates ----------------------------------------------------------------------------------

void KArenaFriends::RegisterTemplates() {
    // Both builders have to be registered before SetArenaFriends runs, as the rows and boxes are
    // asked for by name.
    engine::Templates::Register(kRowTemplate, [](GameObject& root) {
        engine::PlaceAtKeepingPivot(&root, {0.5f, 0.5f}, {96, 124}, {0, 0});
        root.AddComponent<engine::CanvasGroup>();
        auto* back = root.AddComponent<engine::Image>();
        back->SetSprite(engine::Sprite::RoundedBox(12));
        back->SetColor(engine::Color::FromRGBA8(60, 35, 40, 230));
        auto* row = root.AddComponent<KArenaFriend>();
        GameObject* picture = engine::DefaultControls::CreateImage(&root, "Profilna", {56, 56}, engine::Color::White());
        engine::PlaceAt(picture, {0.5f, 1}, {56, 56}, {0, -8});
        picture->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        row->profilna = picture->GetComponent<engine::Image>()->handle<engine::Image>();
        auto label = [&](const char* name, float size, engine::Vector2 at) {
            GameObject* text = engine::DefaultControls::CreateText(&root, name, "", size, engine::Color::White());
            engine::PlaceAt(text, {0.5f, 0}, {92, 24}, at);
            return text->GetComponent<engine::Text>()->handle<engine::Text>();
        };
        row->ime = label("Ime", 16, {0, 30});
        row->scoretext = label("ScoreText", 16, {0, 8});
        GameObject* badge = engine::DefaultControls::CreateImage(&root, "PlaceImage", {30, 30}, engine::Color::White());
        engine::PlaceAt(badge, {0, 1}, {30, 30}, {-6, 6});
        row->placeImage = badge->GetComponent<engine::Image>()->handle<engine::Image>();
        GameObject* place = engine::DefaultControls::CreateText(badge, "PlaceText", "", 16, engine::Color::FromRGBA8(40, 30, 20));
        engine::PlaceAt(place, {0.5f, 0.5f}, {30, 30}, {0, 0});
        row->placeText = place->GetComponent<engine::Text>()->handle<engine::Text>();
    });
    engine::Templates::Register(kFriendBoxTemplate, [](GameObject& root) {
        engine::PlaceWithPivot(&root, {0, 0}, {0.5f, 0.5f}, {34, 34}, {0, 0});
        // With its own sorting the box can take the order SetFriendOnPin gives it, apart from the
        // parent canvas.
        root.AddComponent<engine::Canvas>()->SetOverrideSorting(true);
        GameObject* frame = engine::DefaultControls::CreateImage(&root, "Frame", {34, 34}, engine::Color::White());
        frame->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
        GameObject* picture = engine::DefaultControls::CreateImage(frame, "Picture", {28, 28}, engine::Color::White());
        picture->GetComponent<engine::Image>()->SetSprite(engine::Sprite::Disc());
    });
}

void KArenaFriends::Build(GameObject& root, KSceneArena& arena) {
    GameObject* rows = engine::CreatePlaced(&root, "Content", {0.5f, 0.5f}, {500, 124}, {0, 0});
    rows->AddComponent<engine::CanvasGroup>();
    auto* layout = rows->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    auto* friends = root.AddComponent<KArenaFriends>();
    // The handles are set after the component exists, so code that may run earlier has to test
    // them for null, as OnEnable and Fading do.
    friends->content = rows->handle();
    friends->view = root.handle();
    friends->scene = arena.handle<KSceneArena>();
    friends->firstPlace = MarbleArtBadge(0);
    friends->secondPlace = MarbleArtBadge(1);
    friends->thirdPlace = MarbleArtBadge(2);
}
