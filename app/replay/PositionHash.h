#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace app {

/// The hash of where every fighter is (the objects tagged "Player", in creation order, their positions'
/// exact bits): two runs that hash alike at a second have played alike so far, to the last bit. It keeps
/// its buffer, so taking a hash allocates nothing but its text.
class PositionHash {
public:
    explicit PositionHash(engine::World& world) : world_(world) {}
    std::string take();

private:
    engine::World& world_;
    std::vector<engine::GameObject*> fighters_;
};

} // namespace app
