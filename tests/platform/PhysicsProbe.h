#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/ClassBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

/// A behaviour that writes down every contact and trigger callback it gets, with the frame it came in.
class PhysicsProbe : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "PhysicsProbe";
    static void describe(engine::ClassBuilder<PhysicsProbe>&) {}

    enum class Kind { Touch, Enter, Stay };
    struct Heard {
        Kind kind;
        std::string other; ///< the other collider's object
        const engine::Collider* collider;
        const engine::Rigidbody* rigidbody; ///< touches only
        engine::Vec3 point;                 ///< touches only
        engine::Vec3 normal;                ///< touches only
        std::int64_t frame;
    };
    std::vector<Heard> heard;

    void onCollisionStay(const engine::Collision& c) override {
        heard.push_back({Kind::Touch, c.gameObject->name(), c.collider, c.rigidbody, c.point, c.normal, frame()});
    }
    void onTriggerEnter(engine::Collider& other) override { trigger(Kind::Enter, other); }
    void onTriggerStay(engine::Collider& other) override { trigger(Kind::Stay, other); }

    /// What was heard in frames after `frame`.
    std::vector<Heard> since(std::int64_t after) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.frame > after) out.push_back(h);
        return out;
    }

private:
    std::int64_t frame() const { return world().time().frameCount(); }
    void trigger(Kind kind, engine::Collider& other) {
        heard.push_back({kind, other.gameObject().name(), &other, nullptr, {}, {}, frame()});
    }
};

} // namespace testing_support
