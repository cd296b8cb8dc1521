#include "app/PlayClient.h"

#include "engine/components/Button.h"
#include "engine/components/InputField.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/Utf8.h"
#include "platform/headless/DesktopNativeActivity.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <stdexcept>

namespace app {

using nlohmann::json;

namespace {

constexpr float kScriptFrameTime = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f; ///< a stall (a dragged window) is not a leap in game time

// The rewarded video's overlay: where its close button sits on the canvas.
constexpr engine::Vec2 kCloseCentre{0.0f, -150.0f};
constexpr engine::Vec2 kCloseSize{220.0f, 64.0f};

bool inside(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 size) {
    return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.y - centre.y) <= size.y / 2;
}

std::string pageNotice(const std::string& method) {
    return method == "YinSiZhengCe" ? "Privacy policy: your progress is kept on this computer only."
                                    : "More games: coming soon.";
}

std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

} // namespace

PlayClient::PlayClient(const SessionOptions& options, PlayOptions play, std::ostream& out)
    : options_(options), play_(std::move(play)), out_(&out), session_(options_),
      window_("Dash Arena", play_.width, play_.height),
      renderer_(options_.contentDir / "sprites", &session_.world().log()), input_(session_.input()) {
    std::string problem;
    client_ = platform::ClientSettings::load(options_.dataDir, &problem);
    if (!problem.empty()) session_.world().log().write(problem);
    audio_.setVolume(client_.volume);
    audio_.setMuted(client_.muted);
    if (!audio_.problem().empty()) session_.world().log().write(audio_.problem());
    session_.audio().forwardTo(&audio_);
    desktop_ = dynamic_cast<platform::DesktopNativeActivity*>(&session_.native());
    for (const std::string& warning : session_.warnings()) toasts_.add(warning, 8.0f);

    if (play_.script) {
        std::ifstream in(*play_.script);
        if (!in) throw std::runtime_error("cannot read the script " + play_.script->string());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) scriptLines_.push_back(line);
        driver_ = std::make_unique<Driver>(session_);
    }
    SDL_StopTextInput();
    session_.world().loadScene(0);
    lastCounter_ = SDL_GetPerformanceCounter();
}

PlayClient::~PlayClient() {
    session_.audio().forwardTo(nullptr);
    if (controller_) SDL_GameControllerClose(controller_);
}

int PlayClient::run() {
    while (frame()) {}
    return 0;
}

bool PlayClient::frame() {
    if (driver_ && !wait_ && !runScript()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (quit_) return false;

    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                  static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    // A script runs at a steady 60 frames a second of game time, whatever the machine's speed.
    dt = driver_ ? kScriptFrameTime : std::clamp(dt, 0.0f, kLongestFrame);
    session_.world().frame(dt);
    played_ += dt;
    if (!driver_) session_.audio().takeEvents(); // nobody reads the record without a script
    toasts_.update(dt);
    collectNotices();
    draw();

    if (pendingShot_) {
        takeScreenshot(*pendingShot_);
        json answer = {{"ok", true}, {"file", pendingShot_->string()}};
        if (pendingShotRequest_ && pendingShotRequest_->contains("id")) answer["id"] = (*pendingShotRequest_)["id"];
        *out_ << answer.dump() << '\n' << std::flush;
        pendingShot_.reset();
        pendingShotRequest_.reset();
    }
    bool keepOn = true;
    if (play_.screenshot && played_ >= play_.after) {
        takeScreenshot(*play_.screenshot);
        keepOn = false;
    }
    window_.swap();
    if (wait_ && scriptWaitDone()) {
        json answer = {{"ok", true},
                       {"frame", session_.world().time().frameCount()},
                       {"time", session_.world().time().time()},
                       {"scene", session_.world().activeScene()}};
        if (wait_->request.contains("id")) answer["id"] = wait_->request["id"];
        *out_ << answer.dump() << '\n' << std::flush;
        wait_.reset();
    }
    return keepOn;
}

// ---------------------------------------------------------------- events

void PlayClient::handle(const SDL_Event& event) {
    int w = 0, h = 0;
    window_.size(w, h);
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input_.releaseAll();
            owner_ = PointerOwner::None;
            pressed_ = nullptr;
            pauseMatch(false);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            pointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        break;
    case SDL_FINGERDOWN:
        // The first finger is the pointer; others are ignored until it lifts.
        if (!fingerDown_) {
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            pointerDown({event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)});
        }
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && event.tfinger.fingerId == finger_)
            pointerMove({event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)});
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && event.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            pointerUp({event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)});
        }
        break;
    case SDL_KEYDOWN: keyDown(event.key); break;
    case SDL_KEYUP:
        if (auto key = platform::DeviceInput::keyFor(event.key.keysym.scancode)) input_.key(*key, false);
        break;
    case SDL_TEXTINPUT:
        if (editing_) {
            editText_ += event.text.text;
            composition_.clear();
            const int limit = editing_->characterLimit;
            while (limit > 0 && static_cast<int>(platform::decodeUtf8(editText_).size()) > limit)
                editText_ = platform::dropLastCharacter(editText_);
        }
        break;
    case SDL_TEXTEDITING:
        if (editing_) composition_ = event.edit.text;
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) controller_ = SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            input_.stick(0.0f, 0.0f);
            input_.tapButton(false);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (controller_ &&
            (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
            const auto axis = [this](SDL_GameControllerAxis a) {
                return static_cast<float>(SDL_GameControllerGetAxis(controller_, a)) / 32767.0f;
            };
            input_.stick(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: controllerButton(event.cbutton, true); break;
    case SDL_CONTROLLERBUTTONUP: controllerButton(event.cbutton, false); break;
    default: break;
    }
}

void PlayClient::pointerDown(engine::Vec2 window) {
    int w = 0, h = 0;
    window_.size(w, h);
    const engine::Vec2 canvas = platform::CanvasLayout(w, h).toCanvas(window);
    if (desktop_ && desktop_->videoSecondsLeft()) {
        // The video covers everything; only its close button answers.
        owner_ = PointerOwner::Overlay;
        if (inside(canvas, kCloseCentre, kCloseSize)) desktop_->cancelVideo();
        return;
    }
    elements_.collect(session_.world());
    const platform::CanvasElement* hit = elements_.interactiveAt(canvas);
    if (editing_ && !(hit && hit->field == editing_.get())) stopEditing(true);
    if (hit && hit->field) {
        owner_ = PointerOwner::Interface;
        if (!editing_) startEditing(*hit->field, *hit);
        return;
    }
    if (hit && hit->button) {
        owner_ = PointerOwner::Interface;
        pressed_ = hit->object;
        return;
    }
    owner_ = PointerOwner::Joystick;
    input_.pointerPressed(canvas);
}

void PlayClient::pointerMove(engine::Vec2 window) {
    if (owner_ != PointerOwner::Joystick) return;
    int w = 0, h = 0;
    window_.size(w, h);
    input_.pointerMoved(platform::CanvasLayout(w, h).toCanvas(window));
}

void PlayClient::pointerUp(engine::Vec2 window) {
    const PointerOwner owner = std::exchange(owner_, PointerOwner::None);
    if (owner == PointerOwner::Joystick) {
        input_.pointerReleased();
        return;
    }
    engine::GameObject* pressed = pressed_.get();
    pressed_ = nullptr;
    if (owner != PointerOwner::Interface || !pressed) return;
    // A click is a release over the button that was pressed.
    int w = 0, h = 0;
    window_.size(w, h);
    const engine::Vec2 canvas = platform::CanvasLayout(w, h).toCanvas(window);
    elements_.collect(session_.world());
    const platform::CanvasElement* hit = elements_.interactiveAt(canvas);
    if (hit && hit->object == pressed && hit->button) hit->button->click();
}

void PlayClient::keyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    if (editing_) {
        if (code == SDLK_RETURN || code == SDLK_KP_ENTER) stopEditing(true);
        else if (code == SDLK_ESCAPE) stopEditing(false);
        else if (code == SDLK_BACKSPACE && composition_.empty()) editText_ = platform::dropLastCharacter(editText_);
        return;
    }
    if (key.repeat) return;
    if (auto mapped = platform::DeviceInput::keyFor(key.keysym.scancode)) {
        input_.key(*mapped, true);
        return;
    }
    switch (code) {
    case SDLK_ESCAPE: pauseMatch(true); break;
    case SDLK_m: setVolume(client_.volume, !client_.muted); break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: setVolume(client_.volume + 0.1f, false); break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: setVolume(client_.volume - 0.1f, false); break;
    case SDLK_F11: window_.toggleFullscreen(); break;
    case SDLK_F12: {
        const auto file = options_.dataDir / ("screenshot-" + std::to_string(++screenshots_) + ".png");
        pendingShot_ = file;
        break;
    }
    default: break;
    }
}

void PlayClient::controllerButton(const SDL_ControllerButtonEvent& button, bool down) {
    if (button.button == SDL_CONTROLLER_BUTTON_A) input_.tapButton(down);
    if (button.button == SDL_CONTROLLER_BUTTON_START && down) pauseMatch(true);
}

void PlayClient::startEditing(engine::InputField& field, const platform::CanvasElement& element) {
    editing_ = &field;
    editText_ = field.text;
    composition_.clear();
    int w = 0, h = 0;
    window_.size(w, h);
    const platform::CanvasLayout layout(w, h);
    const engine::Vec2 size = glm::abs(element.size());
    const engine::Vec2 topLeft = layout.toWindow(element.centre + engine::Vec2(-size.x, size.y) * 0.5f);
    SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x * layout.scale()),
                  static_cast<int>(size.y * layout.scale())};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void PlayClient::stopEditing(bool submit) {
    SDL_StopTextInput();
    engine::InputField* field = editing_.get();
    editing_ = nullptr;
    composition_.clear();
    if (submit && field) field->submit(editText_);
}

void PlayClient::pauseMatch(bool toggle) {
    engine::World& world = session_.world();
    engine::GameObject* manager = world.find("GameManager");
    if (!manager) return;
    // The menu's manager only holds the template lists: there is no match to pause.
    if (const engine::Component* c = manager->getComponentByTypeName("GameManager")) {
        if (const engine::FieldInfo* inMenu = c->type().field("inMenu"); inMenu && inMenu->get(*c) == json(true))
            return;
    }
    const bool paused = world.time().timeScale() == 0.0f;
    if (paused && !toggle) return;
    world.sendMessage(*manager, paused ? "GameContinue" : "GamePause");
}

void PlayClient::setVolume(float volume, bool muted) {
    client_.volume = std::clamp(volume, 0.0f, 1.0f);
    client_.muted = muted;
    audio_.setVolume(client_.volume);
    audio_.setMuted(muted);
    toasts_.add(muted ? "Sound off (M)" : "Sound " + percent(client_.volume), 1.5f);
    try {
        client_.save(options_.dataDir);
    } catch (const std::exception& error) { session_.world().log().write(error.what()); }
}

void PlayClient::collectNotices() {
    if (!desktop_) return;
    const auto& notices = desktop_->notices();
    for (; noticesSeen_ < notices.size(); ++noticesSeen_) toasts_.add(notices[noticesSeen_]);
    const auto& pages = desktop_->pageRequests();
    for (; pagesSeen_ < pages.size(); ++pagesSeen_) toasts_.add(pageNotice(pages[pagesSeen_]));
}

// ---------------------------------------------------------------- drawing

void PlayClient::draw() {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    renderer_.drawWorld(session_.world(), w, h);
    const platform::CanvasLayout layout(w, h);
    elements_.collect(session_.world());
    platform::CanvasRenderer::Interaction interaction;
    interaction.pressed = pressed_.get();
    interaction.editing = editing_.get();
    interaction.editText = editText_;
    interaction.composition = composition_;
    interaction.caretOn = static_cast<int>(played_ * 2.0) % 2 == 0;
    renderer_.beginCanvas(layout);
    renderer_.canvas().elements(elements_, interaction);
    drawOverlays();
    renderer_.endCanvas();
}

void PlayClient::drawOverlays() {
    platform::CanvasRenderer& c = renderer_.canvas();
    const platform::FloatingJoystick& stick = input_.joystick();
    if (stick.held()) {
        const float reach = platform::FloatingJoystick::kReach;
        c.picture("circle", stick.origin(), engine::Vec2(reach * 2.2f), engine::Color(0, 0, 0, 0.25f));
        c.picture("ring", stick.origin(), engine::Vec2(reach * 2.2f), engine::Color(1, 1, 1, 0.7f));
        c.picture("circle", stick.knob(), engine::Vec2(reach * 0.9f), engine::Color(1, 1, 1, 0.8f));
    }
    const auto& toasts = toasts_.toasts();
    const std::size_t shown = std::min(toasts.size(), ToastQueue::kShown);
    // Stacked from the bottom of the canvas up, the newest lowest.
    float bottom = -340.0f;
    for (std::size_t k = shown; k-- > 0;) {
        const engine::Vec2 size = c.measure(toasts[k].text, 26.0f);
        const engine::Vec2 centre(0.0f, bottom + size.y / 2.0f + 10.0f);
        c.rect(centre, size + engine::Vec2(40.0f, 20.0f), engine::Color(0.05f, 0.05f, 0.08f, 0.85f));
        c.text(toasts[k].text, centre, 26.0f, engine::Color(1.0f));
        bottom += size.y + 30.0f;
    }
    if (desktop_) {
        if (const auto left = desktop_->videoSecondsLeft()) {
            c.rect({0, 0}, {4000, 4000}, engine::Color(0, 0, 0, 0.85f));
            c.text("Rewarded video", {0, 120}, 56.0f, engine::Color(1.0f));
            const std::string countdown = "Reward in " +
                                          std::to_string(static_cast<int>(std::ceil(*left * 10.0)) / 10) + "." +
                                          std::to_string(static_cast<int>(std::ceil(*left * 10.0)) % 10) + " s";
            c.text(countdown, {0, 20}, 36.0f, engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
            c.rect(kCloseCentre, kCloseSize, engine::Color(0.8f, 0.25f, 0.2f, 1.0f));
            c.text("Close", kCloseCentre, 30.0f, engine::Color(1.0f));
        }
    }
    if (session_.world().time().timeScale() == 0.0f && !session_.world().find("PausePanel"))
        c.text("Paused", {0, 300}, 40.0f, engine::Color(1.0f));
}

void PlayClient::takeScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    platform::writeScreenshot(file, w, h);
    session_.world().log().write("screenshot written: " + file.string());
}

// ---------------------------------------------------------------- the script

bool PlayClient::runScript() {
    while (!scriptLines_.empty() && !wait_ && !pendingShot_) {
        const std::string line = std::move(scriptLines_.front());
        scriptLines_.pop_front();
        json request;
        try {
            request = json::parse(line);
        } catch (const std::exception&) {
            *out_ << driver_->handle(line) << '\n' << std::flush; // the driver words the error
            continue;
        }
        if (request.is_object() && request.value("cmd", "") == "quit") {
            *out_ << driver_->handle(line) << '\n' << std::flush;
            return false;
        }
        std::optional<json> answer;
        try {
            answer = windowRequest(request);
        } catch (const std::exception& error) { answer = json{{"ok", false}, {"error", error.what()}}; }
        if (!answer) {
            *out_ << driver_->handle(line) << '\n' << std::flush;
        } else if (!answer->is_null()) {
            if (request.contains("id")) (*answer)["id"] = request["id"];
            *out_ << answer->dump() << '\n' << std::flush;
        }
    }
    // A script that ends without quit hands the window to the person: real time from here on.
    if (scriptLines_.empty() && !wait_ && !pendingShot_) driver_.reset();
    return true;
}

std::optional<json> PlayClient::windowRequest(const json& request) {
    if (!request.is_object()) return std::nullopt;
    const std::string cmd = request.value("cmd", "");
    if (cmd == "frames") {
        wait_ = Wait{request, request.value("n", 1), 0.0, ""};
        return json(nullptr); // answered when the frames have run
    }
    if (cmd == "run") {
        wait_ = Wait{request, 0, played_ + request.value("seconds", 0.0), request.value("until_scene", "")};
        return json(nullptr);
    }
    if (cmd == "screenshot") {
        pendingShot_ = request.at("file").get<std::string>();
        pendingShotRequest_ = request;
        return json(nullptr);
    }
    if (cmd == "tap" || cmd == "mouse") {
        engine::Vec2 at(request.value("x", 0.0f), request.value("y", 0.0f));
        if (request.contains("object")) {
            const std::string name = request.at("object").get<std::string>();
            engine::GameObject* object = session_.world().find(name);
            if (!object) throw std::runtime_error("no active object \"" + name + "\"");
            const engine::Vec3 p = object->transform().position();
            at = {p.x, p.y};
        }
        if (cmd == "tap") {
            pushMouse(at, true);
            pushMouse(at, false);
        } else {
            pushMouse(at,
                      request.contains("down") ? std::optional<bool>(request.at("down").get<bool>()) : std::nullopt);
        }
        return json{{"ok", true}, {"x", at.x}, {"y", at.y}};
    }
    if (cmd == "blur") {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        return json{{"ok", true}};
    }
    if (cmd == "text") {
        // Typed text as the system's text input delivers it, in pieces that fit its events.
        const std::string text = request.at("text").get<std::string>();
        std::size_t at = 0;
        while (at < text.size()) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::size_t n = std::min(text.size() - at, sizeof(e.text.text) - 1);
            while (n > 0 && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
            text.copy(e.text.text, n, at);
            SDL_PushEvent(&e);
            at += n;
        }
        return json{{"ok", true}};
    }
    if (cmd == "key") {
        const std::string name = request.at("key").get<std::string>();
        const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
        if (code == SDLK_UNKNOWN) throw std::runtime_error("no key \"" + name + "\"");
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        }
        return json{{"ok", true}};
    }
    return std::nullopt;
}

void PlayClient::pushMouse(engine::Vec2 canvas, std::optional<bool> down) {
    int w = 0, h = 0;
    window_.size(w, h);
    const engine::Vec2 at = platform::CanvasLayout(w, h).toWindow(canvas);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<Sint32>(std::lround(at.x));
    move.motion.y = static_cast<Sint32>(std::lround(at.y));
    SDL_PushEvent(&move);
    if (!down) return;
    SDL_Event button{};
    button.type = *down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = *down ? SDL_PRESSED : SDL_RELEASED;
    button.button.x = move.motion.x;
    button.button.y = move.motion.y;
    SDL_PushEvent(&button);
}

bool PlayClient::scriptWaitDone() {
    if (!wait_->untilScene.empty() && session_.world().activeScene() == wait_->untilScene) return true;
    if (wait_->request.value("cmd", "") == "frames") return --wait_->framesLeft <= 0;
    return played_ + 1e-9 >= wait_->until;
}

} // namespace app
