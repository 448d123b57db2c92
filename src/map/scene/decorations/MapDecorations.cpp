/*
 * Turns the component list of a map-art node into live components. A table maps each type name to
 * an adder, and the adder runs a small reader that copies JSON members into fields. Attach goes
 * over the list twice: first with no object, which only checks, then with the real one. A bad
 * entry anywhere therefore leaves the object as it was.
 */
#include "map/scene/decorations/MapDecorations.h"

#include <functional>
#include <map>

#include "map/scene/decorations/FadeAnimation.h"
#include "map/scene/decorations/KTopDecalsAdjust.h"
#include "map/scene/decorations/MapAnimeWaver.h"
#include "map/scene/decorations/ParalaxMapElements.h"
#include "map/scene/decorations/PositionWaverFlyOffscrean.h"
#include "map/scene/decorations/RandomizeAnimationStart.h"

namespace {

// Reads the fields of one entry; `apply` false only checks them.
struct Fields {
    const engine::Json& entry;
    // Empty means no trouble so far. A later bad field overwrites an earlier message, so one error
    // is reported per entry.
    std::string error;

    // A wrong kind leaves `out` untouched and only records the message; the caller has to look at
    // `error`.
    void Number(const char* name, float& out) {
        auto it = entry.find(name);
        if (it == entry.end()) return;
        if (!it->is_number()) {
            error = std::string(name) + " is a number";
            return;
        }
        out = it->get<float>();
    }
    void Flag(const char* name, bool& out) {
        auto it = entry.find(name);
        if (it == entry.end()) return;
        if (!it->is_boolean()) {
            error = std::string(name) + " is true or false";
            return;
        }
        out = it->get<bool>();
    }
};

using Adder = std::function<std::string(engine::GameObject*, const engine::Json&)>;

// Wraps a field reader for T into an adder. The same reader serves the check and the real fill, so
// a field added to it is covered by both.
template <class T, class Read>
Adder Make(Read read) {
    return [read](engine::GameObject* object, const engine::Json& entry) -> std::string {
        // A throwaway T takes the values during the check, so no component on the object is
        // touched.
        T probe;
        Fields f{entry, {}};
        read(f, probe);
        if (!f.error.empty() || !object) return f.error;
        // Fields are set before the component wakes, as the art would have them.
        const bool active = object->activeSelf();
        // While the object is inactive the new component does not wake on its defaults.
        // FadeAnimation, for one, copies startOpacity to its group in OnEnable and would miss the
        // entry's value.
        object->SetActive(false);
        T* c = object->AddComponent<T>();
        Fields g{entry, {}};
        read(g, *c);
        // Restores the earlier state, so an object that was inactive stays so.
        object->SetActive(active);
        return {};
    };
}

// Built on first use and kept for the program's life. The keys are the "type" texts of the art,
// and a member name that no reader asks for is ignored.
const std::map<std::string, Adder>& Adders() {
    static const std::map<std::string, Adder> adders = {
        {"FadeAnimation", Make<FadeAnimation>([](Fields& f, FadeAnimation& c) {
             f.Flag("random", c.random);
             f.Number("startOpacity", c.startOpacity);
             f.Number("frequency", c.frequency);
             f.Number("minAlpha", c.minAlpha);
             f.Number("maxAlpha", c.maxAlpha);
         })},
        {"MapAnimeWaver", Make<MapAnimeWaver>([](Fields& f, MapAnimeWaver& c) {
             f.Number("amplitudeX", c.amplitudeX);
             f.Number("amplitudeY", c.amplitudeY);
             f.Number("omegaX", c.omegaX);
             f.Number("omegaY", c.omegaY);
             f.Number("speed", c.speed);
             f.Flag("rotation", c.rotation);
         })},
        {"ParalaxMapElements", Make<ParalaxMapElements>([](Fields& f, ParalaxMapElements& c) { f.Number("maxMove", c.maxMove); })},
        {"PositionWaverFlyOffscrean",
         Make<PositionWaverFlyOffscrean>([](Fields& f, PositionWaverFlyOffscrean& c) { f.Number("yMovingSpeed", c.yMovingSpeed); })},
        {"RandomizeAnimationStart", Make<RandomizeAnimationStart>([](Fields& f, RandomizeAnimationStart& c) {
             f.Number("offset", c.offset);
             f.Number("speed", c.speed);
             f.Flag("random", c.random);
         })},
        {"KTopDecalsAdjust", Make<KTopDecalsAdjust>([](Fields& f, KTopDecalsAdjust& c) { f.Number("Y_ValuePortrait", c.Y_ValuePortrait); })},
    };
    return adders;
}

}  // namespace

std::string MapDecorations::Attach(engine::GameObject& object, const engine::Json& components) {
    if (!components.is_array()) return "components is a list";
    // Everything is checked before anything is added.
    for (const engine::Json& entry : components) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return "a component has no type";
        auto it = Adders().find(entry["type"].get<std::string>());
        if (it == Adders().end()) return "unknown component '" + entry["type"].get<std::string>() + "'";
        // A null object asks for the check only. An entry of type FadeAnimation with "minAlpha":
        // "low" gives "FadeAnimation: minAlpha is a number".
        if (std::string error = it->second(nullptr, entry); !error.empty())
            return entry["type"].get<std::string>() + ": " + error;
    }
    // The first pass found each type in the table, so at() does not throw here. Components are
    // added in list order; an empty list adds nothing and succeeds.
    for (const engine::Json& entry : components) Adders().at(entry["type"].get<std::string>())(&object, entry);
    return {};
}
