/*
 * Fills a timer while a map button is held or the map is dragged past its edge, and then switches
 * the map to the neighbouring part. Each frame Update calls Step, which gathers the edge drag in
 * nextMapScrollVector and lets that drag or a held press advance mapChangeTimer. Once the timer
 * has passed loadingTime, the next Step loads the part and returns false, after which Update does
 * nothing more. Start has to run first, since it fetches the scroll view and images that Step
 * works on.
 */
#include "map/scene/KLoadingMapIndicator.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/KGameSettings.h"
#include "gameplay/KMetaData.h"
#include "map/scene/KSceneMap.h"
#include "shell/dialogues/KDialogueManager.h"
#include "shell/popups/KSingletonePopupController.h"

namespace {

bool PopupOrDialogue() {
    auto* popups = KSingletonePopupController::Instance();
    return (popups && popups->IsAnyPopupOpened()) || KDialogueManager::InDialogue();
}

// The drag of this frame along x: the first touch's move, or the mouse's while its button is held.
float DragThisFrame() {
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        return touch.phase != engine::TouchPhase::Began ? touch.deltaPosition.x : 0;
    }
    return engine::Input::GetMouseButton(0) ? engine::Input::GetAxis("Mouse X") : 0;
}

bool Released() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
    return engine::Input::GetMouseButtonUp(0);
}

// The highest part number, one less than the entries in the list. With 5 entries, part 3 can move
// on to 4, while part 4 is the last.
int32_t MapPartCount() { return static_cast<int32_t>(KGameSettings::mapLevelParts().size()) - 1; }

}  // namespace

void KLoadingMapIndicator::Start() {
    started_ = true;
    if (KSceneMap* map = KSceneMap::instance.get()) scrollRectComponent = map->scrollRect;
    if (auto* own = gameObject().GetComponent<engine::Button>()) {
        button = own->handle<engine::Button>();
        own->SetInteractable(false);
    }
    if (auto* image = gameObject().GetComponent<engine::Image>()) buttonImage = image->handle<engine::Image>();
    engine::GameObject* progress = gameObject().FindChild("Progress");
    engine::Image* fill = progress ? progress->GetComponent<engine::Image>() : nullptr;
    if (fill)
        loadingMapProgress = fill->handle<engine::Image>();
    else
        engine::Log::Warning("Nema progress-a u dugmetu");
}

// With touch, the press counts only if the first touch has just begun, so a finger added while
// another rests on the screen starts no hold.
void KLoadingMapIndicator::OnPointerDown(engine::PointerEventData&) {
    buttonPressed = true;
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase != engine::TouchPhase::Began)
        buttonPressed = false;
}

void KLoadingMapIndicator::Update() {
    if (!started_ || finished_) return;
    // The engine has no enter and exit events: the pointer over the button stands in for them.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>(); rect && engine::Input::touchCount() == 0) {
        const bool over = engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, engine::Input::mousePosition());
        if (over != buttonHighlighted) over ? OnPointerEnter() : OnPointerExit();
    }
    finished_ = !Step(engine::Time::deltaTime());
}

bool KLoadingMapIndicator::Step(float deltaTime) {
    using PopupType = KSingletonePopupController::PopupType;
    engine::ScrollRect* scroll = scrollRectComponent.get();
    KSceneMap* map = KSceneMap::instance.get();
    const float position = scroll ? scroll->horizontalNormalizedPosition() : 0;
    bool narrow = false;
    if (map && map->mapBkg.get() && map->viewPort.get())
        if (auto* bkg = map->mapBkg->GetComponent<engine::RectTransform>())
            narrow = bkg->rect().width < map->viewPort->rect().width;

    // The vector grows while the map sits at this button's edge and is pulled further outwards: a
    // move of -10 adds 10 for the next button, a move of +10 adds 10 for the previous one. Leaving
    // the edge drops the gathered drag.
    if (isNext) {
        if (!(position > 0.99f || narrow))
            nextMapScrollVector = 0;
        else if (KSceneMap::mapRectIsDraging)
            nextMapScrollVector -= DragThisFrame();
    } else {
        if (!((position < 0.01f || narrow) && KSceneMap::currentMapPart > 1))
            nextMapScrollVector = 0;
        else if (KSceneMap::mapRectIsDraging)
            nextMapScrollVector += DragThisFrame();
    }

    if (mapChangeTimer > loadingTime) {
        if (isNext) {
            if (KSceneMap::currentMapPart + 1 <= MapPartCount()) {
                KSceneMap::snapState = KSceneMap::SetScreenTo::Begin;
                KSceneMap::LoadMapPart(KSceneMap::currentMapPart + 1);
                return false;
            }
            // Step keeps running after this case, so the gesture is cleared here; a timer still
            // above loadingTime would ask for the popup again on the next frame.
            nextMapScrollVector = 0;
            buttonPressed = false;
            mapChangeTimer = 0;
            if (auto* popups = KSingletonePopupController::Instance())
                popups->ShowPopupLater(PopupType::PopupLevelPlay, {KMetaData::GetMasterLevel(), false, true}, true);
        } else {
            KSceneMap::snapState = KSceneMap::SetScreenTo::End;
            KSceneMap::LoadMapPart(KSceneMap::currentMapPart - 1);
            return false;
        }
    }

    // With no drag and no press left, the chain below reaches its reset branch in this same frame.
    if (Released()) {
        nextMapScrollVector = 0;
        buttonPressed = false;
    }

    // At a width of 1920 the threshold is 480, so a gathered drag above 24 starts the timer.
    const float threshold = static_cast<float>(engine::Screen::width()) * 0.25f;
    const bool blocked = PopupOrDialogue();
    if (nextMapScrollVector * 20 > threshold && !blocked) {
        mapChangeTimer += deltaTime;
        if (scroll) scroll->horizontal = false;
    } else if (buttonPressed) {
        mapChangeTimer += deltaTime;
    } else if (nextMapScrollVector <= 0) {
        nextMapScrollVector = 0;
        mapChangeTimer = 0;
        if (scroll) scroll->horizontal = true;
    } else if (mapChangeTimer > 0) {
        // A drag pulled back under the threshold, but not to zero, drains the timer at half speed:
        // 0.3 s gathered takes 0.6 s to go.
        mapChangeTimer -= 0.5f * deltaTime;
    }

    if (!blocked)
        if (engine::Image* image = buttonImage.get()) {
            // Brightness and opacity rise together from 0.75 at rest to 1 at the threshold;
            // halfway there they are 0.875.
            const float a = buttonHighlighted ? 1.f : nextMapScrollVector * 20 / threshold * 0.25f + 0.75f;
            image->SetColor({a, a, a, a});
        }
    if (engine::Image* fill = loadingMapProgress.get()) fill->SetFillAmount(mapChangeTimer / loadingTime);
    return true;
}
