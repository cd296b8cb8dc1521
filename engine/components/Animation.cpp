/*
 * Makes the clip name, play count and Play operation reachable by name through reflection.
 */
#include "engine/components/Animation.h"

namespace engine {

void Animation::describe(ClassBuilder<Animation>& b) {
    b.field("clip", &Animation::clip).field("timesPlayed", &Animation::timesPlayed).op("Play", &Animation::play);
}

} // namespace engine
