#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The frame-rate report: a sample of the frame rate at fixed intervals in every scene, through the
// analytics hub's EvFPSCounter, up to a per-scene cap for each visit. One copy, placed with the
// first scene and kept from then on. In a development build started with the report on, it also
// shows "FPS: n" and flashes an indicator at every sample sent.
class FPSdata : public engine::Component {
public:
    // Off until the backend's configuration says otherwise.
    static inline bool FPS_on = false;
    static inline engine::Handle<FPSdata> instance;

    // The object with its on-screen display (a canvas of its own above every scene's), started
    // at once.
    static FPSdata* Create();
    // The first scene places the object asleep, and the start-up wakes it once it has the
    // backend's configuration: the component starts then, so its display sees the switch.
    static void Place();
    static void StartReport();

    // The scene's wait between samples and its cap (a visit sends cap + 1 samples at most).
    static float Interval(const std::string& scene);
    static int32_t Cap(const std::string& scene);

    float fps = 0;
    engine::Handle<engine::Text> fpsText;
    bool debug = false;
    std::string activeScene;
    engine::Handle<engine::Image> sendIndicator;
    int32_t sendEvents = 0;
    std::string platform;
    engine::RoutineHandle fpsCoroutine;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnSceneBeginLoading();
    void OnSceneLoaded(const std::string& scene);
    // Measures and sends one sample; false (nothing sent) for a frame of no measurable length.
    bool SendData();

private:
    engine::Routine SendFpsData();
    engine::Routine sendCircle();
    void Unsubscribe();

    static engine::GameObject* Build(bool active);
    static inline engine::Handle<engine::GameObject> placed_;

    uint64_t beginLoadToken_ = 0;
    uint64_t sceneLoadedToken_ = 0;
};
