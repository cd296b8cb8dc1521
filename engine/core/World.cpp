/*
 * Carries game objects from creation through awake, start, frame steps and contacts to
 * destruction, and switches scenes. A frame takes in input and outside answers, runs the fixed
 * steps with physics, then update and late update, and ends by removing what was marked and
 * switching to a requested scene. Destroying has two phases: destroy only marks and queues, and
 * the later sweep runs onDestroy, nulls list entries and compacts the lists. Ids pair a slot index
 * with a generation, so one kept past its object's life resolves to nullptr. While constructing_
 * is set, awake is held back until copies are complete.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/InertServices.h"
#include "engine/core/ObjectStorage.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <new>

namespace engine {

EngineObject* resolveInWorld(const World* world, ObjectId id) { return world ? world->resolve(id) : nullptr; }

namespace {

/// The copies of one instantiation, sorted by original: binary search instead of a hash map's nodes.
class SortedRemap : public RefRemap {
public:
    // Keeps a reference to the vector, not a copy: it must already be sorted by original and must
    // outlive this object.
    explicit SortedRemap(const std::vector<std::pair<EngineObject*, EngineObject*>>& sorted) : sorted_(sorted) {}
    EngineObject* map(EngineObject* original) const override {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), original,
                                   [](const auto& entry, const EngineObject* key) { return entry.first < key; });
        // A pointer that is not among the originals comes back unchanged, so a reference leading
        // out of the copied tree still points at the same object, while one inside it moves to the
        // copy.
        return it != sorted_.end() && it->first == original ? it->second : original;
    }

private:
    const std::vector<std::pair<EngineObject*, EngineObject*>>& sorted_;
};

// Frame times are floats summed into a double clock: a delay due within this much of now is due.
constexpr double kTimeTolerance = 1e-6;

} // namespace

// Active and not waiting for destruction, itself and every parent: a subtree whose root is to be destroyed
// takes no further steps or contacts.
bool World::liveOn(const Component& c) { return !c.destroyPending() && c.gameObject().liveInHierarchy(); }

World::World(Services services, std::uint64_t seed) : services_(std::move(services)), random_(seed) {
    // Must come before the constructor dereferences services_.language below.
    fillInertServices(services_);
    slots_.emplace_back(); // index 0 means none
    // Room for a crowded arena's contacts of a step, so that play does not grow the list.
    contacts_.reserve(kContactRoom);
    gameLanguage_ = Translations::forSystem(services_.language->code());
}

bool World::setGameLanguage(const std::string& language) {
    // An unknown language returns false and leaves the current one in force. On success only the
    // stored code changes: texts already translated into components are not revisited here.
    if (!Translations::speaks(language)) return false;
    gameLanguage_ = language;
    return true;
}

std::string World::translate(const std::string& source) const {
    return services_.scenes->translations().text(source, gameLanguage_);
}

std::string World::translate(const std::string& source, std::string_view value) const {
    return services_.scenes->translations().text(source, gameLanguage_, value);
}

World::~World() {
    // Children are deleted with everything else; no callbacks run while the world goes.
    for (auto& o : objects_) o->transform_.children_.clear();
    for (auto& o : prototypes_) o->transform_.children_.clear();
    objects_.clear();
    prototypes_.clear();
}

// ---------------------------------------------------------------- identity

void World::registerIdentity(EngineObject& o) {
    // Takes the most recently freed slot before growing the table. The generation is used as it
    // stands, because releaseIdentity has already raised it: a slot 5 released at generation 2 is
    // handed out again as {5, 3}, and an old {5, 2} no longer resolves.
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = &o;
    o.world_ = this;
    o.id_ = {index, slots_[index].generation};
}

void World::releaseIdentity(EngineObject& o) {
    // A second release must do nothing: pushing the same index onto freeSlots_ twice would later
    // give two objects one slot.
    if (o.id_.isNone()) return;
    Slot& s = slots_[o.id_.index];
    s.target = nullptr;
    ++s.generation;
    freeSlots_.push_back(o.id_.index);
    o.id_ = {};
    // The missing world is the mark by which compactLists and discardPrototype recognise the
    // objects to remove.
    o.world_ = nullptr;
}

EngineObject* World::resolve(ObjectId id) const {
    if (id.isNone() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    // The slot may hold a newer object by now; comparing generations keeps an old id from reaching
    // it.
    return s.generation == id.generation ? s.target : nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* World::makeObject(std::string name, GameObject* parent, bool prototype) {
    return place(std::make_unique<GameObject>(std::move(name)), parent, prototype);
}

std::unique_ptr<GameObject> World::renewedObject(const std::string& name) {
    if (shells_.empty()) return std::make_unique<GameObject>(name);
    std::unique_ptr<GameObject> o = std::move(shells_.back());
    shells_.pop_back();
    // Made over as a new object, keeping only the storage of its lists and name.
    std::string keptName = std::move(o->name_);
    // Assigning into the old string reuses its capacity when the new name fits.
    keptName.assign(name);
    // The lists are moved out before the destructor runs, which would free their storage.
    // keepShell has emptied them, so they bring capacity but no elements.
    auto keptComponents = std::move(o->components_);
    auto keptChildren = std::move(o->transform_.children_);
    GameObject* shell = o.get();
    // Ends the old object and builds a new one at the same address, so the fields not restored
    // below start from their initial values. The unique_ptr keeps owning that address throughout.
    shell->~GameObject();
    ::new (static_cast<void*>(shell)) GameObject(std::move(keptName));
    shell->components_ = std::move(keptComponents);
    shell->transform_.children_ = std::move(keptChildren);
    return o;
}

void World::keepShell(std::unique_ptr<GameObject> gone) {
    // The components are destroyed here, when the object is put aside; the children are plain
    // pointers and are merely forgotten.
    gone->components_.clear();
    gone->transform_.children_.clear();
    // When the store is full, or ObjectStorage keeps no blocks, the object is not moved on and is
    // deleted with its owner.
    if (ObjectStorage::keepsBlocks() && shells_.size() < kMostShells) shells_.push_back(std::move(gone));
}

void World::reserveCopies(const GameObject& original, std::size_t copies) {
    // A shell for each object of the subtree, each with room for the largest object's lists and name.
    std::size_t objects = 0, components = 0, children = 0, name = 0;
    std::vector<const GameObject*> stack{&original};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++objects;
        ObjectStorage::reserve(sizeof(GameObject), copies);
        components = std::max(components, o->components_.size());
        children = std::max(children, o->transform_.children_.size());
        name = std::max(name, o->name_.size());
        for (const auto& c : o->components_) ObjectStorage::reserve(c->type().size, copies);
        for (GameObject* child : o->transform_.children_) stack.push_back(child);
    }
    // The shells come on top of those already kept, up to kMostShells: a subtree of 3 objects with
    // 4 copies asks for 12 more.
    for (std::size_t i = 0; ObjectStorage::keepsBlocks() && i < objects * copies && shells_.size() < kMostShells; ++i) {
        auto shell = std::make_unique<GameObject>(std::string());
        shell->name_.reserve(name);
        shell->components_.reserve(components);
        shell->transform_.children_.reserve(children);
        shells_.push_back(std::move(shell));
    }
}

GameObject* World::place(std::unique_ptr<GameObject> owned, GameObject* parent, bool prototype) {
    GameObject* o = owned.get();
    o->prototype_ = prototype;
    // The growing number records age. The name and tag buckets are sorted by it, which makes find
    // return the oldest match.
    o->creationSeq_ = nextSeq_++;
    registerIdentity(*o);
    if (prototype) {
        prototypes_.push_back(std::move(owned));
    } else {
        objects_.push_back(std::move(owned));
        // Prototypes never enter these indexes, so lookups by name or tag do not return them.
        indexInsert(byName_, o->name_, o);
        indexInsert(byTag_, o->tag_, o);
    }
    if (parent) o->transform_.setParent(parent, false);
    return o;
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, false);
}

GameObject* World::createPrototype(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

void World::discardPrototype(GameObject* root) {
    if (!root || !root->prototype_ || !root->hasWorld()) return;
    // The list grows while it is walked, which gathers the subtree level by level. It is read by
    // index because push_back may move its storage.
    std::vector<GameObject*> doomed{root};
    for (std::size_t i = 0; i < doomed.size(); ++i)
        for (GameObject* child : doomed[i]->transform_.children_) doomed.push_back(child);
    // Only the root has to be cut from its parent, since everything below it goes as well.
    if (GameObject* parent = root->transform_.parent_) {
        auto& siblings = parent->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
    }
    // No onDestroy runs for prototypes: componentAdded neither lists nor awakens their behaviours.
    // Releasing the ids clears the worlds, which the erase below looks for.
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) releaseIdentity(*c);
        o->transform_.children_.clear();
        releaseIdentity(*o);
    }
    prototypes_.erase(
        std::remove_if(prototypes_.begin(), prototypes_.end(), [](const auto& o) { return !o->hasWorld(); }),
        prototypes_.end());
}

void World::componentAdded(Component& c) {
    registerIdentity(c);
    ++structureRevision_;
    GameObject& o = c.gameObject();
    // A prototype's component has its id by now, but joins no update, collider or rigidbody list
    // and is not awakened.
    if (o.prototype_) return;
    if (auto* b = componentAs<Behaviour>(&c)) {
        const TypeInfo& type = b->type();
        if (type.hasFixedUpdate) fixedUpdaters_.push_back(b);
        if (type.hasUpdate) updaters_.push_back(b);
        if (type.hasLateUpdate) lateUpdaters_.push_back(b);
        // During construction the awakening is left to awakeSubtree, once references are remapped.
        // On an inactive object it waits for activation.
        if (!constructing_ && o.activeInHierarchy()) {
            // Set before the call, so that an awakeSubtree reached from inside awake does not run
            // the step again. Queueing before the call also puts this behaviour's start ahead of
            // those that its awake creates.
            b->awoken_ = true;
            pendingStart_.emplace_back(b);
            guarded(*b, "awake", [b] { b->awake(); });
        }
    }
    if (auto* col = componentAs<Collider>(&c)) colliders_.push_back(col);
    if (auto* rb = componentAs<Rigidbody>(&c)) rigidbodies_.push_back(rb);
}

void World::indexInsert(Index& index, const std::string& key, GameObject* o) {
    auto& bucket = index[key];
    // The place follows age, not time of insertion: an object with number 5 renamed into a bucket
    // holding 3 and 9 lands between them.
    auto at = std::lower_bound(bucket.begin(), bucket.end(), o, [](const GameObject* a, const GameObject* b) {
        return a->creationSeq() < b->creationSeq();
    });
    bucket.insert(at, o);
}

void World::indexErase(Index& index, const std::string& key, GameObject* o) {
    auto it = index.find(key);
    if (it == index.end()) return;
    // An emptied bucket stays, with its capacity, for the next object of that name or tag (a spawn of the same
    // template allocates nothing for it): the keys are the names and tags the game uses, a bounded set.
    auto& bucket = it->second;
    bucket.erase(std::remove(bucket.begin(), bucket.end(), o), bucket.end());
}

void World::renamed(GameObject& o, const std::string& oldName) {
    if (o.prototype_) return;
    // The object already carries its new name, so its old bucket can be reached only through
    // oldName.
    indexErase(byName_, oldName, &o);
    indexInsert(byName_, o.name_, &o);
}

void World::retagged(GameObject& o, const std::string& oldTag) {
    if (o.prototype_) return;
    indexErase(byTag_, oldTag, &o);
    indexInsert(byTag_, o.tag_, &o);
}

void World::activationChanged(GameObject& o, bool wasActive) {
    // Only a change from inactive to active awakens anything. Under construction, instantiate or
    // the positioned spawn awakens the finished copy instead.
    if (!wasActive && o.activeInHierarchy() && !constructing_) awakeSubtree(o);
}

void World::awakeSubtree(GameObject& root) {
    if (!root.activeInHierarchy() || root.destroyPending_) return;
    // Indexes, not iterators: an awake step may add components or children.
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        auto* b = componentAs<Behaviour>(root.components_[i].get());
        // Behaviours already awoken are passed over, so activating a subtree again awakens only
        // those that have not had their turn.
        if (!b || b->awoken_ || b->destroyPending()) continue;
        b->awoken_ = true;
        pendingStart_.emplace_back(b);
        guarded(*b, "awake", [b] { b->awake(); });
        // An awake that deactivates its own object ends the pass. The behaviours after it keep
        // awoken_ false, so a later activation can still reach them.
        if (!root.activeInHierarchy()) return;
    }
    // Children follow their parent's behaviours, and each call checks afresh whether that child is
    // active.
    for (std::size_t i = 0; i < root.transform_.children_.size(); ++i) awakeSubtree(*root.transform_.children_[i]);
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* World::findAny(std::string_view name) const {
    if (GameObject* active = find(name)) return active;
    auto it = byName_.find(std::string(name));
    // When find fails, every object in the bucket is inactive, so the front is the oldest inactive
    // one.
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findWithTag(tag, out);
    return out;
}

void World::findWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    // The caller's vector is overwritten but keeps its capacity. It is a snapshot: spawning or
    // retagging while walking it does not disturb the walk.
    out.clear();
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return;
    out.reserve(it->second.size());
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
}

// ---------------------------------------------------------------- spawn

GameObject* World::copyTree(const GameObject& original, GameObject* parent, CopyScratch& scratch, bool prototype) {
    GameObject* copy = place(renewedObject(original.name_), parent, prototype);
    // Pairs are noted for objects and components alike and applied only after copying, because a
    // field may refer to something later in the tree that has no copy yet.
    scratch.pairs.emplace_back(const_cast<GameObject*>(&original), copy);
    // place has already filed the copy under its initial tag, so the tag goes through setTag
    // rather than straight into tag_.
    copy->setTag(original.tag_);
    copy->layer_ = original.layer_;
    // Written directly, so copying does not itself trigger an awakening. The derived flags must
    // then be refreshed by hand, as must the pose after the direct writes below.
    copy->activeSelf_ = original.activeSelf_;
    copy->refreshHierarchyFlags();
    Transform& t = copy->transform_;
    t.localPosition_ = original.transform_.localPosition_;
    t.localRotation_ = original.transform_.localRotation_;
    t.localScale_ = original.transform_.localScale_;
    t.poseChanged();
    copy->components_.reserve(original.components_.size());
    for (const auto& c : original.components_) {
        // Components and children awaiting destruction are left out. A reference to one finds no
        // pair, so in the copy it still points at the original.
        if (c->destroyPending()) continue;
        Component& cc = copy->addComponent(c->type().clone(*c));
        scratch.pairs.emplace_back(c.get(), &cc);
        scratch.components.push_back(&cc);
    }
    t.children_.reserve(original.transform_.children_.size());
    for (GameObject* child : original.transform_.children_)
        if (!child->destroyPending_) copyTree(*child, copy, scratch, prototype);
    return copy;
}

GameObject* World::instantiate(std::span<const GameObject* const> originals, GameObject* parent) {
    // Each level of spawns nested in creation steps has scratch storage of its own, kept for its capacity.
    if (copyDepth_ == copyScratch_.size()) copyScratch_.emplace_back();
    CopyScratch& scratch = copyScratch_[copyDepth_];
    ++copyDepth_;
    // Lowers the depth on every way out, an exception included, so the next call at this level
    // finds its own scratch again.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{copyDepth_};
    scratch.pairs.clear();
    scratch.components.clear();
    scratch.roots.clear();
    // The flag may already be set, by the positioned spawn for instance. Restoring the old value,
    // not false, leaves the awakening to that outer caller.
    const bool wasConstructing = constructing_;
    constructing_ = true;
    bool fromPrototype = false;
    for (const GameObject* o : originals) {
        scratch.roots.push_back(copyTree(*o, parent, scratch, false));
        // One prototype among the originals is enough to have the texts of all the copies
        // translated.
        fromPrototype = fromPrototype || o->prototype_;
    }
    // SortedRemap searches by address, whereas copyTree adds pairs in tree order.
    std::sort(scratch.pairs.begin(), scratch.pairs.end());
    const SortedRemap remap(scratch.pairs);
    // Runs after all roots are copied, so references between roots are remapped too: if A refers
    // to B and both are given, the copy of A refers to the copy of B.
    for (Component* c : scratch.components) {
        for (const FieldInfo& f : c->type().fields)
            if (f.remap) f.remap(*c, remap);
        // Texts come from the content as written; a copy of a live object has its texts translated already.
        if (fromPrototype) c->translateTexts(*this);
    }
    constructing_ = wasConstructing;
    // Awake steps may spawn. Those calls run one level deeper with their own scratch, so this list
    // of roots is not cleared while it is walked.
    if (!constructing_)
        for (GameObject* r : scratch.roots) awakeSubtree(*r);
    return scratch.roots.empty() ? nullptr : scratch.roots.front();
}

GameObject* World::spawn(const GameObject& original, GameObject* parent) {
    const GameObject* one = &original;
    return instantiate({&one, 1}, parent);
}

GameObject* World::spawn(const GameObject& original, const Vec3& position, const Quat& rotation, GameObject* parent) {
    // Place the copy before its creation steps run, so they see it where it belongs.
    const bool wasConstructing = constructing_;
    // With the flag raised, instantiate returns a copy that has not been awakened; the call at the
    // end does that once the pose is set.
    constructing_ = true;
    const GameObject* one = &original;
    GameObject* copy = instantiate({&one, 1}, parent);
    copy->transform_.setPosition(position);
    copy->transform_.setRotation(rotation);
    constructing_ = wasConstructing;
    if (!constructing_) awakeSubtree(*copy);
    return copy;
}

// ---------------------------------------------------------------- destruction

void World::destroy(GameObject* object, float delaySeconds) {
    // Null, an object of another world and a prototype are ignored; prototypes go through
    // discardPrototype.
    if (!object || !object->hasWorld() || &object->world() != this || object->prototype_) return;
    // The delay counts in scaled game time, so a time scale of 0 holds it still. A request at 10.0
    // with a delay of 2.5 is due at 12.5, and until then the object is unmarked and keeps running.
    if (delaySeconds > 0) {
        timedDestroys_.push_back({object, true, time_.time_ + delaySeconds});
        return;
    }
    if (object->destroyPending_) return;
    // The object stays in memory until the next sweep, but from here on liveOn is meant to exclude
    // it and its subtree, hence the refreshed flags. The check above keeps it from being queued
    // twice.
    object->destroyPending_ = true;
    object->refreshHierarchyFlags();
    pendingDestroyObjects_.emplace_back(object);
}

void World::destroy(Component* component, float delaySeconds) {
    if (!component || !component->hasWorld() || &component->world() != this) return;
    if (component->gameObject().prototype_) return;
    if (delaySeconds > 0) {
        timedDestroys_.push_back({component, false, time_.time_ + delaySeconds});
        return;
    }
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    // The revision rises at the mark and again when forgetComponent removes the component.
    ++structureRevision_;
    pendingDestroyComponents_.emplace_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because switchScene examines only objects without a parent; the
    // rest of the tree stays with it.
    if (object && !object->prototype_) object->transform_.root().persistent_ = true;
}

// Entries are nulled, not erased, so positions in the lists hold until compactLists removes the
// nulls; runSteps skips them. Physics is told before the id is released, while the component can
// still be identified.
void World::forgetComponent(Component& c) {
    if (auto* b = componentAs<Behaviour>(&c))
        for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
            std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
    if (auto* col = componentAs<Collider>(&c)) {
        services_.physics->componentRemoved(c);
        std::replace(colliders_.begin(), colliders_.end(), col, static_cast<Collider*>(nullptr));
    }
    if (auto* rb = componentAs<Rigidbody>(&c)) {
        services_.physics->componentRemoved(c);
        std::replace(rigidbodies_.begin(), rigidbodies_.end(), rb, static_cast<Rigidbody*>(nullptr));
    }
    releaseIdentity(c);
    ++structureRevision_;
    listsDirty_ = true;
}

void World::gatherForDestruction(GameObject& top, std::vector<GameObject*>& doomed) {
    std::vector<GameObject*>& stack = gatherStack_;
    stack.clear();
    stack.push_back(&top);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The flag means the object is already in doomed, so gathering it again adds no duplicate.
        // Its children are still visited, which finds those attached since.
        if (!o->tearingDown_) {
            o->tearingDown_ = true;
            o->destroyPending_ = true;
            o->refreshHierarchyFlags();
            doomed.push_back(o);
        }
        // Pushed in reverse so that they are popped in list order: with children A and B, the
        // result is the parent, A, everything under A, then B.
        for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
            stack.push_back(*it);
    }
}

void World::destroyNow(GameObject& root, bool runSteps) {
    // Destruction steps first, for the whole subtree (parents before children), while everything in it
    // still exists. The steps may put objects under a dying one: those go too, after their own steps.
    // The list is the world's kept one, so a destruction allocates nothing once it has grown.
    std::vector<GameObject*> doomed = std::move(doomedScratch_);
    doomed.clear();
    gatherForDestruction(root, doomed);
    // Each round steps only the objects added since the last. If 4 were gathered and a step hangs
    // a new child under one, the list grows to 5 and the next round steps just that one.
    for (std::size_t stepped = 0; stepped < doomed.size();) {
        const std::size_t gathered = doomed.size();
        for (std::size_t k = stepped; runSteps && k < gathered; ++k) {
            GameObject* o = doomed[k];
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (auto* b = componentAs<Behaviour>(o->components_[i].get()); b && b->awoken_)
                    guarded(*b, "onDestroy", [b] { b->onDestroy(); });
        }
        stepped = gathered;
        // Starts again from 0, since a step may have attached a child to any object gathered so
        // far. This runs without steps too.
        for (std::size_t k = 0; k < gathered; ++k)
            for (std::size_t i = 0; i < doomed[k]->transform_.children_.size(); ++i)
                if (GameObject* child = doomed[k]->transform_.children_[i]; !child->tearingDown_)
                    gatherForDestruction(*child, doomed);
    }
    // Cut every dying object loose from a parent that stays (a step may have moved one out).
    for (GameObject* o : doomed) {
        GameObject* parent = o->transform_.parent_;
        // Links between two dying objects can stay, as both go. Only a parent that survives would
        // be left with a pointer to a deleted child.
        if (!parent || parent->tearingDown_) continue;
        auto& siblings = parent->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->transform_.parent_ = nullptr;
        o->parentChanged();
        o->transform_.poseChanged();
    }
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) forgetComponent(*c);
        indexErase(byName_, o->name_, o);
        indexErase(byTag_, o->tag_, o);
        // From here the object has no world but stays in objects_, so pointers to it in doomed or
        // in switchScene's list remain readable until compactLists.
        releaseIdentity(*o);
    }
    listsDirty_ = true;
    doomed.clear();
    doomedScratch_ = std::move(doomed);
}

void World::sweepDestroyed() {
    // A destruction step may destroy more; keep going until nothing is pending.
    // Each round takes the pending lists and leaves the kept ones, emptied, in their place.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        std::vector<Ref<Component>> components = std::move(sweptComponents_);
        components.clear();
        components.swap(pendingDestroyComponents_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            // The component may have gone in an earlier round along with its object; its reference
            // then yields null.
            if (!c) continue;
            if (auto* b = componentAs<Behaviour>(c); b && b->awoken_) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
            // The owner is fetched first because the erase below deletes the component. After
            // that, c must not be used.
            GameObject& owner = c->gameObject();
            forgetComponent(*c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        components.clear();
        sweptComponents_ = std::move(components);
        std::vector<Ref<GameObject>> objects = std::move(sweptObjects_);
        objects.clear();
        objects.swap(pendingDestroyObjects_);
        // If a parent earlier in the list took this object with it, the id has been released and
        // the reference is null, so nothing is torn down twice.
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
        objects.clear();
        sweptObjects_ = std::move(objects);
    }
    compactLists();
}

void World::compactLists() {
    if (!listsDirty_) return;
    // The objects gone leave their shells (the lists' and the name's storage) to later copies.
    std::size_t kept = 0;
    // Survivors slide forward in their old order: of five objects with positions 1 and 3 gone, 2
    // moves to 1, 4 moves to 2, and the list is cut to 3.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->hasWorld()) {
            keepShell(std::move(objects_[i]));
            continue;
        }
        if (kept != i) objects_[kept] = std::move(objects_[i]);
        ++kept;
    }
    objects_.resize(kept);
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    rigidbodies_.erase(std::remove(rigidbodies_.begin(), rigidbodies_.end(), nullptr), rigidbodies_.end());
    listsDirty_ = false;
}

// ---------------------------------------------------------------- scenes

bool World::loadScene(const std::string& name) {
    if (!services_.scenes->hasScene(name)) {
        log_.write("Scene \"" + name + "\" is not in the build list");
        return false;
    }
    // The latest valid request wins, and the switch itself waits for endOfFrame. An unknown name
    // has returned above and leaves an earlier request in force.
    supersedePendingLoad();
    pendingScene_ = name;
    return true;
}

bool World::loadScene(int buildIndex) {
    const auto& list = services_.scenes->buildList();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= list.size()) {
        log_.write("No scene at build position " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(list[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<const AsyncSceneLoad> World::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene = name;
    if (!services_.scenes->hasScene(name)) {
        log_.write("Scene \"" + name + "\" is not in the build list");
        return op;
    }
    supersedePendingLoad();
    pendingAsync_ = op;
    // endOfFrame waits for a higher frame number: an asynchronous request made in frame 10 is
    // carried out at the end of frame 11, whereas a plain loadScene takes effect at the end of
    // frame 10.
    asyncRequestFrame_ = time_.frameCount_;
    return op;
}

void World::supersedePendingLoad() {
    // A replaced request is kept so that endOfFrame can set its isDone; otherwise anything waiting
    // on it would never see it finish.
    if (pendingAsync_) overriddenAsync_.push_back(std::move(pendingAsync_));
    pendingAsync_.reset();
    pendingScene_.reset();
}

void World::switchScene(const std::string& name) {
    std::vector<GameObject*> roots;
    try {
        // The new roots are fetched before the old scene is touched, so a failure here leaves the
        // current scene running.
        roots = services_.scenes->sceneRoots(*this, name);
    } catch (const std::exception& e) {
        log_.write("Scene \"" + name + "\" could not be loaded: " + e.what());
        return;
    }
    // The old scene's destruction steps may make objects; they belong to the old scene and go too. Objects
    // that keep making more past a bound of rounds go without their steps, so the switch always ends.
    constexpr int kRoundsWithSteps = 16;
    std::vector<GameObject*> leaving;
    for (int round = 0;; ++round) {
        leaving.clear();
        // Only parentless objects are collected, since destroyNow takes their subtrees along.
        // Persistent roots stay.
        for (const auto& o : objects_)
            if (!o->transform_.parent_ && !o->persistent_ && o->hasWorld()) leaving.push_back(o.get());
        if (leaving.empty()) break;
        // Rounds 0 to 15 run destruction steps; round 16 writes this message once and removes the
        // rest without them.
        if (round == kRoundsWithSteps)
            log_.write("Scene \"" + activeScene_ +
                       "\": destruction steps kept making objects; the rest go without theirs");
        // An earlier destroyNow in this loop may already have taken an object from the list, so
        // its world is checked again.
        for (GameObject* o : leaving)
            if (o->hasWorld()) destroyNow(*o, round < kRoundsWithSteps);
        sweepDestroyed();
    }
    activeScene_ = name;
    ++sceneSwitches_;
    // A scene starts running: a pause of the scene left behind (a time scale of 0) does not follow it.
    time_.setTimeScale(1.0f);
    // All roots go into one call so that references between them are remapped to the copies.
    instantiate(std::vector<const GameObject*>(roots.begin(), roots.end()), nullptr);
}

// ---------------------------------------------------------------- messages

void World::sendMessage(GameObject& target, std::string_view name, const std::optional<std::string>& text) {
    // By index, because an invoked operation may add components to the target.
    for (std::size_t i = 0; i < target.components_.size(); ++i) {
        Component* c = target.components_[i].get();
        if (c->destroyPending() || !c->type().isBehaviour) continue;
        const OpInfo* op = c->type().op(name, text ? ArgKind::Text : ArgKind::None);
        if (!op) continue;
        // The argument follows the operation found: a text operation called without text gets an
        // empty string, one without an argument ignores the text, and other kinds are not invoked.
        if (op->arg == ArgKind::Text)
            guarded(*c, op->name.c_str(), [&] { op->invoke(*c, Arg(text.value_or(std::string()))); });
        else if (op->arg == ArgKind::None) guarded(*c, op->name.c_str(), [&] { op->invoke(*c, Arg()); });
    }
}

void World::postNativeAnswer(NativeAnswer answer) { nativeAnswers_.push_back(std::move(answer)); }

void World::deliverNativeAnswers() {
    while (!nativeAnswers_.empty()) {
        // Taken off the queue before delivery, so answers posted by the receiver join the end and
        // are handled in this same loop.
        NativeAnswer a = std::move(nativeAnswers_.front());
        nativeAnswers_.pop_front();
        // Looked up anew for each answer, as handling one may deactivate the receiver, and find
        // returns active objects only.
        GameObject* receiver = find(NativeActivity::kReceiverObject);
        if (!receiver) {
            log_.write(std::string("Native answer \"") + a.message + "\" dropped: no object \"" +
                       NativeActivity::kReceiverObject + "\"");
            continue;
        }
        sendMessage(*receiver, a.message, a.text);
    }
}

void World::deliverHttpAnswers() {
    // An exception that escapes the delivery is logged here, so the frame goes on.
    try {
        services_.http->deliver();
    } catch (const std::exception& error) { log_.write(std::string("Exception in an HTTP answer: ") + error.what()); }
}

// ---------------------------------------------------------------- the loop

void World::runPendingStarts() {
    std::size_t kept = 0;
    // Starts may spawn objects whose behaviours join the end of the list; they start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // Copied, not referenced: a start that spawns may grow the list and move its storage.
        const Ref<Behaviour> ref = pendingStart_[i];
        Behaviour* b = ref.get();
        // Behaviours that are gone, already started or marked for destruction drop out of the
        // queue for good.
        if (!b || b->started_ || b->destroyPending() || b->gameObject().destroyPending_) continue;
        if (b->enabled() && b->gameObject().activeInHierarchy()) {
            b->started_ = true;
            guarded(*b, "start", [b] { b->start(); });
        } else {
            // Disabled or inactive ones stay queued for a later pass. kept never exceeds i, so
            // this overwrites only entries already read: with A and C disabled and B ready, the
            // list ends as A, C.
            pendingStart_[kept++] = ref;
        }
    }
    pendingStart_.resize(kept);
}

template <class Step> void World::runSteps(const std::vector<Behaviour*>& list, const char* name, Step step) {
    // By index up to the length at the start: what a step adds waits for the next pass.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Each condition is read just before its turn, so a behaviour disabled or marked by an
        // earlier step in this pass is skipped.
        if (b && b->started_ && b->enabled() && liveOn(*b)) guarded(*b, name, [b, &step] { step(*b); });
    }
}

void World::physicsStep() {
    time_.inFixedStep_ = true;
    // Repeated for each fixed step, so what one step spawns can start before the next one and take
    // part in it.
    runPendingStarts();
    runSteps(fixedUpdaters_, "fixedUpdate", [](Behaviour& b) { b.fixedUpdate(); });
    // Clearing keeps the capacity reserved in the constructor.
    contacts_.clear();
    services_.physics->step(*this, time_.fixedDeltaTime_, contacts_);
    dispatchContacts();
    time_.inFixedStep_ = false;
}

void World::dispatchContacts() {
    auto deliver = [this](Collider& self, Collider& other, const ContactEvent& e, bool selfIsA) {
        // Both the collider's own object and that of its rigidbody are told. When they are the
        // same object, the second entry stays null and nothing is delivered twice.
        GameObject* targets[2] = {&self.gameObject(), nullptr};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0])
            targets[1] = &rb->gameObject();
        Collision collision;
        collision.gameObject = &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.point = e.point;
        // The event holds the normal as B sees it, so A gets the opposite: (0, 1, 0) for B becomes
        // (0, -1, 0) for A.
        collision.normal = selfIsA ? -e.normalOnB : e.normalOnB;
        for (GameObject* target : targets) {
            if (!target) continue;
            for (std::size_t i = 0; i < target->components_.size(); ++i) {
                auto* b = componentAs<Behaviour>(target->components_[i].get());
                // Contacts reach disabled behaviours too, but not destroyed ones or ones not yet created.
                if (!b || !b->awoken_ || b->destroyPending()) continue;
                switch (e.kind) {
                case ContactEvent::Kind::CollisionStay:
                    guarded(*b, "onCollisionStay", [&] { b->onCollisionStay(collision); });
                    break;
                case ContactEvent::Kind::TriggerEnter:
                    guarded(*b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
                    break;
                case ContactEvent::Kind::TriggerStay:
                    guarded(*b, "onTriggerStay", [&] { b->onTriggerStay(other); });
                    break;
                }
                // A callback that destroyed or deactivated either side (or a parent of it) ends the contact.
                if (!liveOn(self) || !liveOn(other)) return;
            }
        }
    };
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const ContactEvent e = contacts_[i];
        // Resolved for each contact, because callbacks of earlier contacts may have destroyed or
        // deactivated either side.
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || !liveOn(*a) || !liveOn(*b)) continue;
        deliver(*a, *b, e, true);
        // B is told only if the callbacks on A's side left both alive.
        if (liveOn(*a) && liveOn(*b)) deliver(*b, *a, e, false);
    }
}

void World::frame(float unscaledDeltaTime) {
    // A negative frame time counts as 0, so neither clock runs backwards.
    const float dt = unscaledDeltaTime < 0 ? 0 : unscaledDeltaTime;
    time_.unscaledDeltaTime_ = dt;
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.unscaledTime_ += dt;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;
    input_.state_ = services_.input->poll();
    // Answers are only queued during the poll and are delivered below, once it has finished.
    services_.native->poll(dt, [this](NativeAnswer a) { nativeAnswers_.push_back(std::move(a)); });

    deliverNativeAnswers();
    deliverHttpAnswers();
    runPendingStarts();

    // Frame time is saved up and spent in whole steps: with a step of 0.02, a frame of 0.05 runs
    // two and carries 0.01 over. A time scale of 0 adds nothing here, while update still runs.
    time_.accumulator_ += time_.deltaTime_;
    int steps = 0;
    const float step = time_.fixedDeltaTime_;
    // The small tolerance lets a sum that rounding left just under a full step count as one.
    while (time_.accumulator_ + 1e-6f >= step && steps < time_.maxStepsPerFrame_) {
        time_.accumulator_ -= step;
        physicsStep();
        ++steps;
    }
    // Past the cap, drop the backlog rather than spiral.
    if (time_.accumulator_ >= step) time_.accumulator_ = 0.0f;
    // A step taken within that tolerance can leave a tiny negative remainder.
    if (time_.accumulator_ < 0) time_.accumulator_ = 0.0f;

    runPendingStarts();
    runSteps(updaters_, "update", [](Behaviour& b) { b.update(); });
    // What update spawned starts here, and so already takes part in this frame's late update.
    runPendingStarts();
    runSteps(lateUpdaters_, "lateUpdate", [](Behaviour& b) { b.lateUpdate(); });
    endOfFrame();
}

void World::endOfFrame() {
    if (!timedDestroys_.empty()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
            TimedDestroy t = timedDestroys_[i];
            EngineObject* target = t.target.get();
            // A target that was destroyed some other way before its time simply leaves the list.
            if (!target) continue;
            if (time_.time_ + kTimeTolerance < t.due) {
                timedDestroys_[kept++] = t;
            } else if (t.isObject) {
                // This only marks the target; the sweep below removes it in the same frame.
                destroy(static_cast<GameObject*>(target));
            } else {
                destroy(static_cast<Component*>(target));
            }
        }
        timedDestroys_.resize(kept);
    }
    sweepDestroyed();
    std::shared_ptr<AsyncSceneLoad> op;
    std::string name;
    // At most one kind of request is pending, as each new one clears the other. An asynchronous
    // one made this frame fails the test and waits.
    if (pendingAsync_ && time_.frameCount_ > asyncRequestFrame_) {
        op = std::move(pendingAsync_);
        pendingAsync_.reset();
        name = op->scene;
    } else if (pendingScene_) {
        name = *pendingScene_;
        pendingScene_.reset();
    } else {
        return;
    }
    // Requests made by the new scene's creation steps stay pending for a later frame.
    auto overridden = std::move(overriddenAsync_);
    overriddenAsync_.clear();
    // The hook runs while the old scene's remaining objects still exist.
    if (beforeSceneSwitch_) beforeSceneSwitch_();
    switchScene(name);
    // Set after the new scene's awake steps, and also when switchScene logged a failure and kept
    // the old scene: it says the request has been dealt with.
    if (op) op->isDone = true;
    for (const auto& earlier : overridden) earlier->isDone = true;
}

} // namespace engine
