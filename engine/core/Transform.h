#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

/// Position, rotation and scale of a scene object relative to its parent, and the parent-child tree.
/// World values are derived from the chain of parents when asked for and kept until a local value of the
/// object or of one of its parents changes, or the object moves to another parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        poseChanged();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        poseChanged();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        poseChanged();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    /// World scale, ignoring rotation of the parents (the product of the local scales).
    Vec3 lossyScale() const;
    void setPosition(const Vec3& worldPosition);
    void setRotation(const Quat& worldRotation);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);

    Vec3 forward() const; ///< +Z of the object in world space
    Vec3 right() const;   ///< +X
    Vec3 up() const;      ///< +Y

    /// Moves by `delta`, read along the object's own axes (Space::Self) or the world's.
    void translate(const Vec3& delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees about the object's own axes (Space::Self) or the world's.
    void rotate(const Vec3& degrees, Space space = Space::Self);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    glm::mat4 localToWorld() const;

    /// Changes whenever the world pose may have changed: a local value of this object or of a parent, or a
    /// move to another parent. What is derived from the world pose stays right while it is the same.
    std::uint64_t revision() const { return revision_; }

    GameObject* parent() const { return parent_; }
    /// Re-parents (nullptr: to the root). keepWorldPose keeps the world position, rotation and scale;
    /// otherwise the local values stay and the world pose follows the new parent.
    void setParent(GameObject* newParent, bool keepWorldPose = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_.at(i); }
    /// The child with that name, or a path of child names separated by '/'; nullptr when none.
    GameObject* find(std::string_view path) const;
    /// True when `ancestor` is this object's parent, grandparent, ...
    bool isChildOf(const GameObject* ancestor) const;
    GameObject& root() const;
    std::size_t siblingIndex() const;

private:
    friend class World;
    /// The world values of this object and its subtree are to be derived again. A clean transform has clean
    /// parents, so a transform already marked has its subtree marked too.
    void poseChanged() {
        ++revision_;
        if (dirty_) return;
        dirty_ = true;
        for (GameObject* child : children_) childPoseChanged(*child);
    }
    static void childPoseChanged(GameObject& child);
    /// Derives the world values from the parent's when a change has marked them.
    void refresh() const;

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    // The world values, derived data kept while dirty_ is false.
    mutable glm::mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
    mutable bool dirty_ = true;
    std::uint64_t revision_ = 0;
};

} // namespace engine
