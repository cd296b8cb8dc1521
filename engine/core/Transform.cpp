/*
 * Converts poses between local and world space and keeps the parent-child links. Only local values
 * are set: the world setters convert through the parent first, and a change marks the subtree
 * through poseChanged. Reading a world value then brings the chain of parents up to date in
 * refresh. The tree walks follow parent_ and children_, which setParent changes together.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    poseChanged();
}

// Defined here because the header only declares GameObject, so the inline poseChanged cannot reach
// a child's transform itself.
void Transform::childPoseChanged(GameObject& child) { child.transform().poseChanged(); }

void Transform::refresh() const {
    if (!dirty_) return;
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        const Transform& p = parent_->transform();
        // Climbs until it meets a clean parent or the root, so the parent's values are current
        // before they are used below.
        p.refresh();
        world_ = p.world_ * m;
        // Rotation and scale are carried beside the matrix because a turned child under an uneven
        // scale gets a sheared matrix that no longer splits into the two.
        worldRotation_ = glm::normalize(p.worldRotation_ * localRotation_);
        worldScale_ = p.worldScale_ * localScale_;
    } else {
        world_ = m;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

glm::mat4 Transform::localToWorld() const {
    refresh();
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // Needs only the parent's matrix, so this object's own may stay marked.
    return parent_->transform().transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    refresh();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    refresh();
    return worldScale_;
}

void Transform::setPosition(const Vec3& worldPosition) {
    localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(worldPosition) : worldPosition;
    poseChanged();
}

void Transform::setRotation(const Quat& worldRotation) {
    const Quat q = glm::normalize(worldRotation);
    // World is parent times local, so the parent's turn is undone from the left: a world yaw of
    // 120 under a parent yaw of 90 leaves a local yaw of 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->transform().rotation()) * q) : q;
    poseChanged();
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::translate(const Vec3& delta, Space space) {
    // Turned but not scaled: (0, 0, 2) on an object with a yaw of 90 moves it 2 world units along
    // +X, whatever its scale.
    const Vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    setPosition(position() + worldDelta);
}

void Transform::rotate(const Vec3& degrees, Space space) {
    const Quat r = quatFromEuler(degrees);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(worldUp, f);
    // Looking straight along worldUp leaves no sideways direction, so world X stands in.
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // A parent taken from the object's own subtree would close a loop that root and refresh never
    // leave; the call then changes nothing.
    if (newParent && (newParent == owner_ || newParent->transform().isChildOf(owner_))) return;
    // Read while parent_ is still the old parent; after the relinking these would follow the new
    // one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    owner_->parentChanged();
    poseChanged();
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3(1.0f);
        // The size is divided out and the sign put back: world scale 6 under a parent scale of -2
        // gives 6 / 2 * -1 = -3. The lower bound avoids a division by zero.
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-9f)) * glm::sign(parentScale));
    }
    owner_->hierarchyActivationChanged(wasActive);
}

GameObject* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        // The first child of that name is taken for good: a later one with the same name is not
        // tried when the rest of the path fails.
        for (GameObject* c : at->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = &next->transform();
        path.remove_prefix(slash + 1);
    }
    // Reached by an empty path or one ending in '/', such as "a/" once "a" is found.
    return nullptr;
}

bool Transform::isChildOf(const GameObject* ancestor) const {
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        if (p == ancestor) return true;
    return false;
}

GameObject& Transform::root() const {
    GameObject* r = owner_;
    while (r->transform().parent_) r = r->transform().parent_;
    return *r;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->transform().children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), owner_) - s.begin());
}

} // namespace engine
