#include "platform/bullet/BulletContacts.h"

#include "platform/bullet/BulletCollider.h"
#include "platform/bullet/BulletSupport.h"

#include "engine/physics/Collider.h"

#include <algorithm>

namespace platform {

namespace {
// Whether `x` goes first as the event's a: a trigger before a solid collider, else the older one.
bool goesFirst(const BulletCollider& x, const BulletCollider& y) {
    if (x.isTrigger() != y.isTrigger()) return x.isTrigger();
    return x.ordinal() < y.ordinal();
}
} // namespace

BulletContacts::BulletContacts() {
    touches_.reserve(kTouchRoom);
    overlaps_.reserve(kOverlapRoom);
    lastOverlaps_.reserve(kOverlapRoom);
}

void BulletContacts::collect(btDispatcher& dispatcher, std::vector<engine::ContactEvent>& events) {
    gather(dispatcher);
    // One event per pair, from its deepest point, in the order of the colliders' creation.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        if (x.a->ordinal() != y.a->ordinal()) return x.a->ordinal() < y.a->ordinal();
        if (x.b->ordinal() != y.b->ordinal()) return x.b->ordinal() < y.b->ordinal();
        return x.distance < y.distance;
    });
    overlaps_.clear();
    const BulletCollider* lastA = nullptr;
    const BulletCollider* lastB = nullptr;
    for (const Touch& t : touches_) {
        if (t.a == lastA && t.b == lastB) continue;
        lastA = t.a;
        lastB = t.b;
        engine::ContactEvent e;
        e.kind = engine::ContactEvent::Kind::CollisionStay;
        if (t.a->isTrigger() || t.b->isTrigger()) {
            const Pair pair{t.a->ordinal(), t.b->ordinal()};
            overlaps_.push_back(pair);
            const bool stays = std::binary_search(lastOverlaps_.begin(), lastOverlaps_.end(), pair);
            e.kind = stays ? engine::ContactEvent::Kind::TriggerStay : engine::ContactEvent::Kind::TriggerEnter;
        }
        e.a = &t.a->collider();
        e.b = &t.b->collider();
        e.point = toEngine(t.point);
        e.normalOnB = toEngine(t.normalOnB);
        events.push_back(e);
    }
    lastOverlaps_.swap(overlaps_); // already sorted: touches come in (a, b) order
}

void BulletContacts::gather(btDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            if (p.getDistance() > kTouchDistance) continue;
            BulletCollider* c0 = BulletCollider::from(*manifold.getBody0(), p.m_index0);
            BulletCollider* c1 = BulletCollider::from(*manifold.getBody1(), p.m_index1);
            // A trigger riding on a body does not report that body's own colliders.
            if (!c0 || !c1 || (c0->bodyKey() != 0 && c0->bodyKey() == c1->bodyKey())) continue;
            const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            // Bullet's normal points from body 1 towards body 0.
            if (goesFirst(*c0, *c1)) touches_.push_back({c0, c1, p.getDistance(), point, -p.m_normalWorldOnB});
            else touches_.push_back({c1, c0, p.getDistance(), point, p.m_normalWorldOnB});
        }
    }
}

} // namespace platform
