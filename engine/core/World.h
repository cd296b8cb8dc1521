#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Services.h"
#include "engine/physics/ContactEvent.h"
#include "engine/reflect/TypeInfo.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;

/// Progress of a scene load started with loadSceneAsync; done at the end of a later frame.
struct AsyncSceneLoad {
    std::string scene;
    bool isDone = false;
};

/// Every scene object of a run, the frame loop, scenes, time, random numbers, the log and the services.
///
/// A frame, in order: native answers waiting in the queue are delivered; pending first-frame steps
/// (start); the due physics steps, each = pending starts, every fixedUpdate, the physics engine's step,
/// then the contact and trigger callbacks; pending starts; update; pending starts; lateUpdate; then the
/// end of the frame: timed and pending destructions, then a requested scene switch.
class World {
public:
    explicit World(Services services = {}, std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects
    /// A new active scene object at the root (or under `parent`), in the active scene.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// A template object: held for spawning, never updated, found or shown.
    GameObject* createPrototype(std::string name, GameObject* parent = nullptr);
    /// Throws away a prototype and its subtree at once (a scene or template that failed to load).
    void discardPrototype(GameObject* root);
    const std::vector<std::unique_ptr<GameObject>>& prototypes() const { return prototypes_; }
    /// A deep copy of `original`'s subtree with all components; references into the subtree point to the
    /// copy, others are kept. Creation steps of the copy have run when it returns. A prototype's copy
    /// is an ordinary scene object.
    GameObject* spawn(const GameObject& original, GameObject* parent = nullptr);
    GameObject* spawn(const GameObject& original, const Vec3& position, const Quat& rotation,
                      GameObject* parent = nullptr);
    /// Keeps storage ready for `copies` more copies of `original`'s subtree, so their spawns take nothing from
    /// the heap for the objects and components themselves (a match warms its own templates when it loads).
    void reserveCopies(const GameObject& original, std::size_t copies);
    /// Destroys at the end of this frame, or after `delaySeconds` of game time.
    void destroy(GameObject* object, float delaySeconds = 0.0f);
    void destroy(Component* component, float delaySeconds = 0.0f);
    /// Keeps the object's root, with its subtree, across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    /// First active object with exactly this name, in creation order; nullptr when none.
    GameObject* find(std::string_view name) const;
    /// As find, but when no such object is active, the first inactive one.
    GameObject* findAny(std::string_view name) const;
    /// All active objects with this tag, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    /// As findWithTag, into `out` (cleared first), so a caller that keeps its buffer allocates nothing.
    void findWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    /// First live component of type T on an active object, in creation order.
    template <class T> T* findObjectOfType() const;
    /// Scene objects (not prototypes), in creation order, including those waiting for destruction.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- scenes
    /// Asks for the scene; the switch happens at the end of this frame. False (and a log line) when the
    /// scene does not exist. Of several requests (plain or asynchronous) before a switch, the last one
    /// wins; an asynchronous handle it overrides reads done when the winning switch happens.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    /// Asks for the scene; it replaces the current one at the end of a later frame. For a scene that does
    /// not exist (log line) nothing is asked and the handle never reads done.
    std::shared_ptr<const AsyncSceneLoad> loadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }
    bool sceneSwitchPending() const { return pendingScene_.has_value(); }
    /// Calls `listener` at the end of a frame that switches scenes, just before the switch, while the old
    /// scene still stands whole (the window keeps its picture then, to fade from). None by default.
    void setBeforeSceneSwitch(std::function<void()> listener) { beforeSceneSwitch_ = std::move(listener); }
    /// How many scene switches have happened so far (a scene loaded again counts too).
    std::int64_t sceneSwitches() const { return sceneSwitches_; }

    // --- the loop
    void frame(float unscaledDeltaTime);
    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    /// The interface canvas the front end shows, in canvas units: 1280 x 720 unless it says otherwise
    /// (a window of another shape, a phone held upright).
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }

    // --- messages
    /// Calls the operation `name` (with the text, if the operation takes one) on every behaviour of
    /// `target` that has it; others ignore it.
    void sendMessage(GameObject& target, std::string_view name, const std::optional<std::string>& text = {});
    /// Queues a native answer for the receiver object; delivered at the start of the next frame.
    void postNativeAnswer(NativeAnswer answer);

    // --- the game's language
    /// The language the texts are shown in: "C" (as written) or one of Translations::kLanguages, chosen
    /// from the system language when the world is made.
    const std::string& gameLanguage() const { return gameLanguage_; }
    /// Shows the texts in `language` from now on: what is made from a prototype after this (a scene loaded,
    /// a template spawned) and what behaviours write. False, changing nothing, for a language not spoken.
    bool setGameLanguage(const std::string& language);
    /// `source` in the game's language (Translations::text).
    std::string translate(const std::string& source) const;
    /// `source` in the game's language, with `value` in the place of its "{}".
    std::string translate(const std::string& source, std::string_view value) const;

    // --- services
    Random& random() { return random_; }
    Log& log() { return log_; }
    const Input& input() const { return input_; }
    SettingsStore& settings() { return *services_.settings; }
    AudioOutput& audio() { return *services_.audio; }
    NativeActivity& native() { return *services_.native; }
    HttpClient& http() { return *services_.http; }
    SystemLanguage& systemLanguage() { return *services_.language; }
    PhysicsBackend& physics() { return *services_.physics; }
    SceneSource& scenes() { return *services_.scenes; }

    /// Live colliders and bodies for the physics engine (nullptr entries are gone ones).
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& rigidbodies() const { return rigidbodies_; }

    /// Changes whenever a component is added, marked for destruction or removed, or an object moves to
    /// another parent: what the physics engine derives from the colliders' and bodies' places in the tree
    /// (the lists above, the body a collider belongs to) stays right while it is the same.
    std::uint64_t structureRevision() const { return structureRevision_; }

    // --- identity
    EngineObject* resolve(ObjectId id) const;

private:
    friend class GameObject;
    struct Slot {
        EngineObject* target = nullptr;
        std::uint32_t generation = 1;
    };
    struct TimedDestroy {
        Ref<EngineObject> target;
        bool isObject;
        double due; ///< game time at which it goes
    };
    using Index = std::unordered_map<std::string, std::vector<GameObject*>>;

    GameObject* makeObject(std::string name, GameObject* parent, bool prototype);
    /// Registers a new object and puts it at the root or under `parent`.
    GameObject* place(std::unique_ptr<GameObject> owned, GameObject* parent, bool prototype);
    /// A newly made object named `name`, in the shell of one gone if one is kept.
    std::unique_ptr<GameObject> renewedObject(const std::string& name);
    /// Keeps a gone object's shell, its components deleted and children let go, for renewedObject.
    void keepShell(std::unique_ptr<GameObject> gone);
    void registerIdentity(EngineObject& o);
    void releaseIdentity(EngineObject& o);
    void componentAdded(Component& c);
    void renamed(GameObject& o, const std::string& oldName);
    void retagged(GameObject& o, const std::string& oldTag);
    void activationChanged(GameObject& o, bool wasActive);
    void parentChanged() { ++structureRevision_; }
    void awakeSubtree(GameObject& root);
    static void indexInsert(Index& index, const std::string& key, GameObject* o);
    static void indexErase(Index& index, const std::string& key, GameObject* o);
    /// What one instantiation collects, kept between spawns for its capacity.
    struct CopyScratch {
        std::vector<std::pair<EngineObject*, EngineObject*>> pairs; ///< original and copy
        std::vector<Component*> components;                         ///< the copies, in creation order
        std::vector<GameObject*> roots;
    };
    GameObject* copyTree(const GameObject& original, GameObject* parent, CopyScratch& scratch, bool prototype);
    GameObject* instantiate(std::span<const GameObject* const> originals, GameObject* parent);

    void deliverNativeAnswers();
    /// The answers of HTTP fetches that have ended, handed to their callbacks at the start of the frame.
    void deliverHttpAnswers();
    void runPendingStarts();
    void physicsStep();
    void dispatchContacts();
    void endOfFrame();
    void sweepDestroyed();
    /// Marks `top` and its descendants not yet marked as going, and adds them to `doomed`, parents first.
    void gatherForDestruction(GameObject& top, std::vector<GameObject*>& doomed);
    void destroyNow(GameObject& root, bool runSteps = true);
    void switchScene(const std::string& name);
    /// The later request wins: a pending switch is dropped, a pending asynchronous handle kept to read done.
    void supersedePendingLoad();
    void forgetComponent(Component& c);
    static bool liveOn(const Component& c);
    /// Runs one step of a behaviour; an exception it throws is logged and the frame goes on, as a
    /// fault in one behaviour must not end the game.
    template <class Step> void guarded(Component& c, const char* step, Step&& run);
    void compactLists();
    /// Runs `step` on every live, started and enabled behaviour of `list` there at the start of the pass.
    template <class Step> void runSteps(const std::vector<Behaviour*>& list, const char* name, Step step);

    Services services_;
    GameTime time_;
    Vec2 canvasSize_{1280.0f, 720.0f};
    Random random_;
    Log log_;
    Input input_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    std::uint64_t nextSeq_ = 1;
    static constexpr std::size_t kMostShells = 4096;
    std::vector<std::unique_ptr<GameObject>> shells_;
    std::deque<CopyScratch> copyScratch_; ///< one for each level of nested spawns
    std::size_t copyDepth_ = 0;
    Index byName_;
    Index byTag_;

    /// Behaviours with code of their own for each per-frame step, in creation order.
    std::vector<Behaviour*> fixedUpdaters_;
    std::vector<Behaviour*> updaters_;
    std::vector<Behaviour*> lateUpdaters_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> rigidbodies_;
    std::uint64_t structureRevision_ = 1;
    static constexpr std::size_t kContactRoom = 256;
    std::vector<ContactEvent> contacts_;

    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    /// Kept storage of destruction, so that one allocates nothing once these have grown: the lists a sweep
    /// works through, the objects going with a destroyed one, and the walk down its subtree.
    std::vector<Ref<GameObject>> sweptObjects_;
    std::vector<Ref<Component>> sweptComponents_;
    std::vector<GameObject*> doomedScratch_;
    std::vector<GameObject*> gatherStack_;
    bool listsDirty_ = false;
    bool constructing_ = false;

    std::string gameLanguage_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    /// Asynchronous loads overridden by a later request; they read done when that one's switch happens.
    std::vector<std::shared_ptr<AsyncSceneLoad>> overriddenAsync_;
    std::int64_t asyncRequestFrame_ = 0;
    std::function<void()> beforeSceneSwitch_;
    std::int64_t sceneSwitches_ = 0;
    std::deque<NativeAnswer> nativeAnswers_;
};

template <class Step> void World::guarded(Component& c, const char* step, Step&& run) {
    try {
        run();
    } catch (const std::exception& e) {
        log_.write("Exception in " + c.type().name + "." + step + " on \"" + c.gameObject().name() + "\": " + e.what());
    }
}

template <class T> T* World::findObjectOfType() const {
    for (const auto& o : objects_) {
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

} // namespace engine
