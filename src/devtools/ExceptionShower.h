#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "foundation/messages/ExceptionHappenedMessage.h"
#include "foundation/messages/SeeLogsPopupOpenedMessage.h"

// The debug panel's marker that turns to a warning colour once an error has been logged, until
// the tester opens the log list or presses it.
class ExceptionShower : public engine::Component {
public:
    engine::Color defaultColor = engine::Color{0.35f, 0.8f, 0.35f, 1};
    engine::Color exceptionColor = engine::Color{1, 0.15f, 0.15f, 1};
    engine::Handle<engine::Image> imageToChangeColor;
    bool _exceptionHappened = false;

    // A round marker button under `parent`, wired to ButtonClicked.
    static ExceptionShower* Create(engine::GameObject& parent);

    void OnEnable() override;
    void OnDisable() override;

    void ExceptionHappened(const ExceptionHappenedMessage& message);
    void SeeLogsPopupOpened(const SeeLogsPopupOpenedMessage& message);
    void ButtonClicked();

private:
    void Paint(const engine::Color& color);
};
