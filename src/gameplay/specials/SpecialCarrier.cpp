/*
 * Hangs a new object under a marble, from a template where possible and otherwise empty, and tells
 * the caller which it was.
 */
#include "gameplay/specials/SpecialCarrier.h"

#include "engine/Templates.h"
#include "gameplay/KBall.h"

SpecialCarrier SpecialCarrier::Attach(KBall& ball, const std::string& templateName, const std::string& name,
                                      engine::Vector3 localPosition) {
    SpecialCarrier carrier;
    if (!templateName.empty() && engine::Templates::Has(templateName))
        carrier.object = engine::Templates::Instantiate(templateName, &ball.gameObject());
    // Must be read before the fallback below, which fills the pointer in either case.
    carrier.fromTemplate = carrier.object != nullptr;
    if (!carrier.object) carrier.object = engine::GameObject::Create(name, &ball.gameObject());
    carrier.object->transform().SetLocalPosition(localPosition);
    return carrier;
}
