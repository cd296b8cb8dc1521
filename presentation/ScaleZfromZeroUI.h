#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Pops a label up from nothing: it grows fast to just past 0.2, shrinks back, then breathes slowly
/// between 0.2 and `scale` times 0.2 until 4.5 seconds have run; then it empties the label's text and
/// removes itself.
class ScaleZfromZeroUI : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ScaleZfromZeroUI";
    static void describe(engine::ClassBuilder<ScaleZfromZeroUI>& b);

    static constexpr float kBase = 0.2f;
    static constexpr float kFirstValue = 0.01f;
    static constexpr float kDefaultScale = 1.05f;
    static constexpr float kZoomSpeed = 0.1f;
    static constexpr float kStartSpeed = 5.0f;
    static constexpr float kEndSeconds = 4.5f;

    /// Upper bound as a multiple of the base; 0 stands for 1.05.
    float scale = 0.0f;
    /// The slow speed, from the second turn at the base on.
    float zoomSpeed = 0.0f;
    /// The fast speed of the pop.
    float startSpeed = 0.0f;
    /// Seconds the effect has run.
    float timerEnd = 0.0f;

    void start() override;
    void update() override;

private:
    float sc = 0.0f;
    float startSc = 0.0f;
    int step = 0;
    float speed = 0.0f;
    int trig = 0;
};
