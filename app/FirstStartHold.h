#pragma once

namespace engine {
class World;
}

namespace app {

/// Stops the active scene's own objects (the first-start scene's, once its creation steps have run)
/// before their first frame, which would go on to the main menu: a sim run loads its match in its place.
/// Objects kept across scene loads go on.
void holdFirstStart(engine::World& world);

} // namespace app
