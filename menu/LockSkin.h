#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// The lock over a wardrobe cell: an owned cell's button can be clicked and its lock goes; a locked cell
/// keeps the lock and cannot be clicked. The cell's name is the skin or hat index.
class LockSkin : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "LockSkin";
    static void describe(engine::ClassBuilder<LockSkin>& b);

    bool skin = false;
    bool hat = false;

    void start() override;
    /// The lock check: runs on the first frame and again after a random unlock opened the cell.
    void CheckLock();

private:
    void check(const char* family);
};
