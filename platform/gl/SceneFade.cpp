#include "platform/gl/SceneFade.h"

#include <algorithm>

namespace platform {

void SceneFade::switched() {
    if (phase_ == Phase::Out) return;
    // From the darkness reached, so a switch in the middle of a fade-in darkens again without a jump.
    const float from = darkness();
    phase_ = Phase::Out;
    elapsed_ = from * kOutSeconds;
}

void SceneFade::advance(float seconds) {
    if (phase_ == Phase::None) return;
    elapsed_ += seconds;
    if (phase_ == Phase::Out && elapsed_ >= kOutSeconds) {
        phase_ = Phase::In;
        elapsed_ -= kOutSeconds;
    }
    if (phase_ == Phase::In && elapsed_ >= kInSeconds) phase_ = Phase::None;
}

float SceneFade::darkness() const {
    switch (phase_) {
    case Phase::Out: return std::clamp(elapsed_ / kOutSeconds, 0.0f, 1.0f);
    case Phase::In: return std::clamp(1.0f - elapsed_ / kInSeconds, 0.0f, 1.0f);
    case Phase::None: break;
    }
    return 0.0f;
}

} // namespace platform
