#include "engine/core/InertServices.h"

#include "engine/services/MemorySettingsStore.h"

#include <vector>

namespace engine {

namespace {

class NoInput : public InputSource {
public:
    InputState poll() override { return {}; }
};

class NoAudio : public AudioOutput {
public:
    void play(const std::string&, const std::string&, bool) override {}
    void stop(const std::string&) override {}
};

// A call fails at once by exception, so poll() has no answers to hand over.
class NoNativeSide : public NativeActivity {
public:
    void call(const std::string& method, const std::string&) override {
        throw NativeCallError("no native activity on this platform (" + method + ")");
    }
    void poll(float, const std::function<void(NativeAnswer)>&) override {}
};

// get() fails immediately, while fetch() stores its callback and fails it from the next deliver().
// A caller is thus not called back from inside its own fetch().
class NoNetwork : public HttpClient {
public:
    HttpResponse get(const std::string&, std::size_t) override { return {false, 0, {}, "no network"}; }
    void fetch(const std::string&, std::size_t, Answer answer) override { unanswered_.push_back(std::move(answer)); }
    void deliver() override {
        if (unanswered_.empty()) return;
        std::vector<Answer> due;
        // Swapped out first because an answer may call fetch() again, which would change the list
        // during the loop. Such a request waits for the next deliver().
        due.swap(unanswered_);
        for (Answer& answer : due) answer({false, 0, {}, "no network"});
    }

private:
    std::vector<Answer> unanswered_;
};

class NoLanguage : public SystemLanguage {
public:
    std::string code() const override { return {}; }
};

class NoPhysics : public PhysicsBackend {
public:
    void step(World&, float, std::vector<ContactEvent>&) override {}
    std::optional<RayHit> raycast(const Vec3&, const Vec3&, float, std::uint32_t) override { return {}; }
    void componentRemoved(Component&) override {}
};

// sceneRoots() throws for every name, matching hasScene(), whereas templateRoot() returns nullptr.
class NoScenes : public SceneSource {
public:
    const std::vector<std::string>& buildList() const override { return list_; }
    bool hasScene(const std::string&) const override { return false; }
    std::vector<GameObject*> sceneRoots(World&, const std::string& name) override {
        throw std::runtime_error("no scene named \"" + name + "\"");
    }
    GameObject* templateRoot(World&, const std::string&) override { return nullptr; }
    const Translations& translations() const override { return translations_; }

private:
    // Members, because the interface returns references and these must outlive the call.
    std::vector<std::string> list_;
    Translations translations_;
};

} // namespace

void fillInertServices(Services& s) {
    if (!s.settings) s.settings = std::make_unique<MemorySettingsStore>();
    if (!s.input) s.input = std::make_unique<NoInput>();
    if (!s.audio) s.audio = std::make_unique<NoAudio>();
    if (!s.native) s.native = std::make_unique<NoNativeSide>();
    if (!s.http) s.http = std::make_unique<NoNetwork>();
    if (!s.language) s.language = std::make_unique<NoLanguage>();
    if (!s.physics) s.physics = std::make_unique<NoPhysics>();
    if (!s.scenes) s.scenes = std::make_unique<NoScenes>();
}

} // namespace engine
