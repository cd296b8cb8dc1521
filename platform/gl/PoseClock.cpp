#include "platform/gl/PoseClock.h"

namespace platform {

float PoseClock::poseTime(std::uint64_t id, bool running, float time) {
    auto [it, fresh] = poses_.try_emplace(id, Entry{time, frame_});
    it->second.seen = frame_;
    if (running || fresh) it->second.time = time;
    return it->second.time;
}

float PoseClock::shownFor(std::uint64_t id, float time) {
    // An object missed by a frame was forgotten by endFrame, so showing it again starts over.
    auto it = shown_.try_emplace(id, Entry{time, frame_}).first;
    it->second.seen = frame_;
    return time - it->second.time;
}

void PoseClock::endFrame() {
    for (auto* map : {&poses_, &shown_})
        for (auto it = map->begin(); it != map->end();) it = it->second.seen == frame_ ? std::next(it) : map->erase(it);
    ++frame_;
}

} // namespace platform
