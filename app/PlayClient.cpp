/*
 * Runs the windowed game one frame at a time. A frame handles the script's and the window's
 * events, steps the world, carries changes in sound, language and notices over to the audio, the
 * client settings and the toasts, then draws, and swaps only when something was drawn. Input is
 * split by mode: a text edit, a playing video, the interface, then the match. The gathered canvas
 * elements are shared state, refreshed before hit tests, focus moves and drawing, so code that
 * reads them counts on a collect earlier in the same path. Clicks, texts, pauses and canvas sizes
 * go to the recorder before they take effect.
 */
#include "app/PlayClient.h"

#include "app/WindowScript.h"
#include "app/replay/Recorder.h"
#include "engine/components/Button.h"
#include "engine/components/InputField.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeInfo.h"
#include "match/SceneContract.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/Utf8.h"
#include "platform/headless/DesktopNativeActivity.h"
#include "presentation/SoundButton.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace app {

using nlohmann::json;
using platform::Key;
using Direction = platform::CanvasFocus::Direction;
using platform::WindowEvent;

namespace {

// Under a script 60 frames make one second of game time, however long they take to draw.
constexpr float kScriptFrameTime = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;   ///< a stall (a dragged window) is not a leap in game time
// At 60 Hz the wait aims at about 16.2 ms instead of 16.7; pictureChanged takes the same slack off
// its pose interval.
constexpr double kPacingSlack = 0.0005; ///< seconds a paced frame starts early
// The gap between the two stick limits keeps a stick that trembles around 0.6 from stepping again
// and again: it has to fall below 0.3 first.
constexpr float kStickStep = 0.6f;      ///< stick deflection that steps the interface's focus
constexpr float kStickRest = 0.3f;      ///< below it the stick is back in the middle
constexpr char kSoundButton[] = "b_sound";
/// Where a scene wants the toasts: the top of their stack.
constexpr char kToastPlace[] = "toastPlace";

// The rewarded video's overlay: where its close button sits on the canvas.
constexpr engine::Vec2 kCloseCentre{0.0f, -150.0f};
constexpr engine::Vec2 kCloseSize{220.0f, 64.0f};

// The edges count as inside. For the close button that is x from -110 to 110 and y from -182 to
// -118.
bool inside(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 size) {
    return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.y - centre.y) <= size.y / 2;
}

// The English text doubles as the key that collectNotices hands to translate, so a change of
// wording here needs the same change in the translations. A method other than the one compared
// gets the second text.
std::string pageNotice(const std::string& method) {
    return method == "YinSiZhengCe" ? "Privacy policy: your progress is kept on this computer only."
                                    : "More games: coming soon.";
}

// Rounds instead of cutting off, because steps of 0.1 in floating point can land just under the
// mark: 0.6999 shows as 70%, where a plain cast would show 69%.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

} // namespace

// Members are built in the order the class declares them, and the list leans on it: the window
// takes its size from play_, while the renderer and the input take the log and the input of a
// session that already stands.
PlayClient::PlayClient(const SessionOptions& options, PlayOptions play, std::ostream& out)
    : options_(options), play_(std::move(play)), out_(&out), session_(options_),
      window_("Dash Arena", play_.width, play_.height),
      renderer_(options_.contentDir / "sprites", &session_.world().log()), input_(session_.input()),
      screenshots_(options_.dataDir) {
    std::string problem;
    client_ = platform::ClientSettings::load(options_.dataDir, &problem);
    if (!problem.empty()) session_.world().log().write(problem);
    // A language asked for on the command line wins for this run; else the one the player chose last.
    if (options_.lang.empty() && !client_.language.empty()) session_.world().setGameLanguage(client_.language);
    // Read after the saved language was applied, so keepLanguage sees only later changes, and a
    // language given on the command line is not written to the settings by itself.
    languageKept_ = session_.world().gameLanguage();
    audio_.setVolume(client_.volume);
    audio_.setMuted(client_.muted);
    audio_.setMusicVolume(client_.musicVolume);
    audio_.setMusicMuted(client_.musicMuted);
    if (!audio_.problem().empty()) session_.world().log().write(audio_.problem());
    session_.audio().forwardTo(&audio_);
    // Null when the session's native side is of another type; then there are no videos, page
    // requests or native notices to show.
    desktop_ = dynamic_cast<platform::DesktopNativeActivity*>(&session_.native());
    for (const std::string& warning : session_.warnings()) toasts_.add(warning, 8.0f);

    if (play_.record) recorder_ = std::make_unique<Recorder>(*play_.record, session_, "play");
    if (play_.script) script_ = std::make_unique<WindowScript>(*play_.script, session_, *out_);
    session_.audio().keepRecord(script_ != nullptr); // only a script reads what was played
    // A display that reports no rate leaves the default in place; waitForNextFrame divides by this
    // value, so it must stay above zero.
    if (window_.refreshRate() > 0) refresh_ = window_.refreshRate();
    session_.world().setBeforeSceneSwitch([this] { keepPicture(); });
    session_.world().loadScene(0);
    // The recorder sends the first scene load as a request too, so its record starts from the same
    // scene as the window.
    if (recorder_) recorder_->request({{"cmd", "load"}, {"index", 0}});
    // Taken after the scene has loaded, so the loading time does not count into the first frame's
    // step.
    lastFrame_ = std::chrono::steady_clock::now();
}

// The audio and the fade are destroyed before the session, which is declared ahead of them. Both
// links back into this object are cut first, so the session's own teardown cannot call into
// members that are gone.
PlayClient::~PlayClient() {
    session_.world().setBeforeSceneSwitch(nullptr);
    session_.audio().forwardTo(nullptr);
}

int PlayClient::run() {
    while (frame()) waitForNextFrame();
    return 0;
}

// A fade holds the full rate even over a paused or unfocused game, since a few frames a second
// would show it as jumps.
bool PlayClient::resting() {
    if (fade_.active()) return false;
    return hidden_ || !focused_ || session_.world().time().timeScale() == 0.0f;
}

// Events taken while waiting are only queued; the next frame() handles them before it asks the
// window for more, which keeps their order.
void PlayClient::waitForNextFrame() {
    if (script_) return;
    using Seconds = std::chrono::duration<double>;
    const double refreshInterval = 1.0 / refresh_;
    frameInterval_ = resting() ? 1.0 / kRestRate : refreshInterval;
    // A little early, so that where the swap waits for the display's refresh the refresh sets the beat.
    auto deadline = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     Seconds(frameInterval_ - kPacingSlack));
    // The earliest moment an event can bring the frame forward to. At rest on a 60 Hz display the
    // deadline is 249.5 ms after the last frame: an event at 5 ms moves it to about 16.2 ms, and
    // one at 100 ms ends the wait on the next pass.
    const auto soonest = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          Seconds(refreshInterval - kPacingSlack));
    for (;;) {
        const double left = Seconds(deadline - std::chrono::steady_clock::now()).count();
        WindowEvent event;
        if (left <= 0.0 || !window_.nextEvent(event, left)) return;
        events_.push_back(std::move(event));
        deadline = std::min(deadline, soonest);
    }
}

bool PlayClient::frame() {
    int w = 0, h = 0;
    window_.size(w, h);
    if (script_) {
        // The script gets the layout of the window's size, not of the drawable, because the event
        // handlers turn positions into canvas units with that same size.
        if (!script_->runLines(played_, platform::CanvasLayout(w, h), events_)) return false;
        // A script that ends without quit hands the window to the person: real time from here on.
        if (!script_->running()) {
            // With the script gone, the same frame already takes its step from the clock, and the
            // next wait is paced.
            script_.reset();
            session_.audio().keepRecord(false);
        }
    }
    for (; !events_.empty(); events_.pop_front()) handle(events_.front());
    WindowEvent event;
    while (window_.nextEvent(event)) handle(event);
    // Tested once the queues are empty and before the world moves, so a closing window gets no
    // further game step.
    if (quit_) return false;

    const auto now = std::chrono::steady_clock::now();
    // The time since the last frame is measured even under a script, so lastFrame_ is current when
    // the script hands over to real time.
    float dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    // A script runs at a steady 60 frames a second of game time, whatever the machine's speed. At rest
    // the frames are far apart, and game time keeps up with them.
    const float longest = std::max(kLongestFrame, static_cast<float>(frameInterval_ * 1.5));
    dt = script_ ? kScriptFrameTime : std::clamp(dt, 0.0f, longest);
    int drawnWidth = 0, drawnHeight = 0;
    window_.drawableSize(drawnWidth, drawnHeight);
    const engine::Vec2 canvas = platform::CanvasLayout(drawnWidth, drawnHeight).size();
    // Compared before the world takes the new size, so the recorder gets a canvas request only on
    // a change, and ahead of the frame that uses it.
    if (recorder_ && canvas != session_.world().canvasSize())
        recorder_->request({{"cmd", "canvas"}, {"width", canvas.x}, {"height", canvas.y}});
    session_.world().setCanvasSize(canvas);
    session_.frame(dt);
    // Counts unscaled time, so the script's clock, the caret's blink and the delay before a
    // screenshot go on while the match is paused.
    played_ += dt;
    toasts_.update(dt);
    // These run after the world's step, so a language, scene or sound switch changed in this frame
    // takes effect in this frame.
    keepLanguage();
    keepMusic();
    keepSoundButton();
    collectNotices();
    // Compares counts, so several switches within one frame start a single fade.
    if (session_.world().sceneSwitches() != switchesSeen_) {
        switchesSeen_ = session_.world().sceneSwitches();
        fade_.switched();
    }
    fade_.advance(dt);
    // A wanted screenshot forces the drawing; otherwise an unchanged screen would be skipped and
    // there would be no fresh frame to read.
    const bool shot = (script_ && script_->screenshot()) || keyShot_ || (play_.screenshot && played_ >= play_.after);
    const bool drawn = draw(shot);

    // The pictures are taken before the swap, since the back buffer's content is undefined after
    // it.
    if (script_ && script_->screenshot()) {
        takeScreenshot(*script_->screenshot());
        script_->screenshotTaken();
    }
    if (keyShot_) {
        takeNumberedScreenshot();
        keyShot_ = false;
    }
    bool keepOn = true;
    if (play_.screenshot && played_ >= play_.after) {
        takeScreenshot(*play_.screenshot);
        keepOn = false;
    }
    // A skipped frame must not swap: nothing was drawn into the back buffer, and a swap could
    // bring an old picture forward.
    if (drawn) window_.swap();
    if (script_) script_->frameShown(played_, framesDrawn_);
    return keepOn;
}

// ---------------------------------------------------------------- events

void PlayClient::handle(const WindowEvent& event) {
    using Type = WindowEvent::Type;
    switch (event.type) {
    case Type::Quit: quit_ = true; break;
    case Type::FocusLost: focusLost(); break;
    case Type::PointerDown:
        // The first pointer down is the one that counts; others are ignored until it lifts.
        if (!pointer_) {
            pointer_ = event.pointer;
            pointerDown(event.position);
        }
        break;
    case Type::PointerMove:
        if (pointer_ == event.pointer) pointerMove(event.position);
        break;
    case Type::PointerUp:
        // Only the pointer that went down first can end the press. After focusLost has cleared it,
        // a late release matches nothing.
        if (pointer_ == event.pointer) {
            pointer_.reset();
            pointerUp(event.position);
        }
        break;
    case Type::KeyDown: keyDown(event.key, event.repeat); break;
    // Releases reach the input in whatever mode the client is, so a movement key that was held
    // when a panel opened or an edit began does not stay down.
    case Type::KeyUp: input_.key(event.key, false); break;
    case Type::Text:
        if (const engine::InputField* field = editing_.get()) {
            if (editSelected_) editText_.clear();
            editSelected_ = false;
            editText_ += event.text;
            composition_.clear();
            // The limit counts characters, not bytes, and cuts from the end: with a limit of 3,
            // typing d after abc leaves abc. Zero or less means no limit.
            const int limit = field->characterLimit;
            while (limit > 0 && static_cast<int>(platform::decodeUtf8(editText_).size()) > limit)
                editText_ = platform::dropLastCharacter(editText_);
        }
        break;
    case Type::Composition:
        // Text still being composed is kept apart from the edited text until a Text event brings
        // the finished characters.
        if (editing_) composition_ = event.text;
        break;
    case Type::ButtonDown: controllerButton(event.button, true); break;
    case Type::ButtonUp: controllerButton(event.button, false); break;
    case Type::Stick: stickMoved(event.stick); break;
    case Type::ControllerGone:
        // A controller that is unplugged sends no releases, so the stick and the button are let go
        // here.
        input_.stick(0.0f, 0.0f);
        input_.tapButton(false);
        break;
    case Type::FocusGained: focused_ = true; break;
    case Type::Hidden:
        // Out of sight (minimised; in the browser, the tab switched or the phone locked) pauses the match too.
        hidden_ = true;
        pauseMatch(false);
        break;
    case Type::Shown: hidden_ = false; break;
    // Read again because a resize can come with a change of display; the default stands in when no
    // rate is reported.
    case Type::Resized: refresh_ = window_.refreshRate() > 0 ? window_.refreshRate() : kDefaultRefresh; break;
    }
}

// Releases made while another window has the focus may not arrive here, so keys, pointer and
// pressed button are dropped at once. An open text edit stays open.
void PlayClient::focusLost() {
    focused_ = false;
    input_.releaseAll();
    owner_ = PointerOwner::None;
    pointer_.reset();
    pressed_ = nullptr;
    pauseMatch(false);
}

// Decides who owns the press until it lifts, in this order: the video, a text field, a button, a
// covering panel, the joystick. Moves and releases then go by the owner alone, whatever lies under
// the pointer by that time.
void PlayClient::pointerDown(engine::Vec2 window) {
    keyFocus_ = false; // the focus frame shows only while the keys or the pad lead
    int w = 0, h = 0;
    window_.size(w, h);
    const engine::Vec2 canvas = platform::CanvasLayout(w, h).toCanvas(window);
    if (videoPlaying()) {
        // The video covers everything; only its close button answers.
        owner_ = PointerOwner::Overlay;
        if (inside(canvas, kCloseCentre, kCloseSize)) desktop_->cancelVideo();
        return;
    }
    elements_.collect(session_.world());
    const platform::CanvasElement* hit = elements_.interactiveAt(canvas);
    // A press anywhere but on the edited field submits the text. A press on the field itself
    // leaves the edit as it is, because startEditing would load the old text again.
    if (editing_ && !(hit && hit->field == editing_.get())) stopEditing(true);
    if (hit && hit->field) {
        owner_ = PointerOwner::Interface;
        if (!editing_) startEditing(*hit->field, *hit);
        return;
    }
    if (hit && hit->button) {
        owner_ = PointerOwner::Interface;
        // The object is remembered, not the canvas element, since the elements are gathered anew
        // before the release is tested.
        pressed_ = hit->object;
        return;
    }
    // A panel over the whole canvas keeps the press from the game under it.
    if (elements_.covered()) {
        owner_ = PointerOwner::Overlay;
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
    // The owner is cleared first, so each way out below leaves the client ready for the next
    // press.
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
    // Sliding off the button before letting go cancels the click; sliding back onto it still
    // clicks.
    if (hit && hit->object == pressed && hit->button) click(*hit->button);
}

// Each mode takes the key before the next one sees it, so M typed into a name does not mute. Key
// repeat serves Backspace and the focus; further down it is dropped, or a held Escape would flip
// the pause on and off.
void PlayClient::keyDown(Key key, bool repeat) {
    if (editing_) {
        if (key == Key::Enter) stopEditing(true);
        else if (key == Key::Escape) stopEditing(false);
        else if (key == Key::Backspace && composition_.empty()) {
            editText_ = editSelected_ ? std::string() : platform::dropLastCharacter(editText_);
            editSelected_ = false;
        }
        return;
    }
    if (videoPlaying()) {
        // The video covers everything; Escape is its close button.
        if (key == Key::Escape) desktop_->cancelVideo();
        return;
    }
    if (interfaceHasKeys()) {
        switch (key) {
        case Key::Up: return moveFocus(Direction::Up);
        case Key::Down: return moveFocus(Direction::Down);
        case Key::Left: return moveFocus(Direction::Left);
        case Key::Right: return moveFocus(Direction::Right);
        case Key::Enter: return pressFocused();
        case Key::Escape:
            // With no way back in view Escape falls through to the pause, which is how it
            // continues a match from under the pause panel.
            if (goBack()) return;
            break;
        default: break;
        }
    }
    if (repeat) return;
    if (platform::DeviceInput::plays(key)) {
        input_.key(key, true);
        return;
    }
    switch (key) {
    case Key::Escape: pauseMatch(true); break;
    // Muting passes the volume on unchanged, so unmuting returns to the old level. The step keys
    // also unmute.
    case Key::M: setVolume(client_.volume, !client_.muted); break;
    case Key::Plus: setVolume(client_.volume + 0.1f, false); break;
    case Key::Minus: setVolume(client_.volume - 0.1f, false); break;
    case Key::N: setMusicVolume(client_.musicVolume, !client_.musicMuted); break;
    case Key::RightBracket: setMusicVolume(client_.musicVolume + 0.1f, false); break;
    case Key::LeftBracket: setMusicVolume(client_.musicVolume - 0.1f, false); break;
    case Key::F11: window_.toggleFullscreen(); break;
    case Key::F12: keyShot_ = true; break;
    default: break;
    }
}

void PlayClient::controllerButton(platform::ControllerButton button, bool down) {
    using Button = platform::ControllerButton;
    // A release of A is passed on before the modes are looked at, so a button pressed in play and
    // let go under a panel does not stay down.
    if (!down) {
        if (button == Button::A) input_.tapButton(false);
        return;
    }
    if (videoPlaying()) {
        if (button == Button::B) desktop_->cancelVideo();
        return;
    }
    // Comes before the interface's buttons, so Start also continues a match while a panel has the
    // pad.
    if (button == Button::Start) return pauseMatch(true);
    if (interfaceHasKeys()) {
        switch (button) {
        case Button::Up: return moveFocus(Direction::Up);
        case Button::Down: return moveFocus(Direction::Down);
        case Button::Left: return moveFocus(Direction::Left);
        case Button::Right: return moveFocus(Direction::Right);
        case Button::A: return pressFocused();
        // Unlike Escape, B does nothing when the screen has no way back.
        case Button::B: goBack(); return;
        default: return;
        }
    }
    if (button == Button::A) input_.tapButton(true);
}

void PlayClient::stickMoved(engine::Vec2 stick) {
    input_.stick(stick.x, stick.y);
    // On the interface the stick steps the focus: once as it leaves the middle, again only after it
    // came back.
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < kStickRest) {
        stickStepped_ = false;
        return;
    }
    // Pushing to 0.7 steps once; easing to 0.5 and back to 0.7 does nothing; dropping to 0.2 arms
    // it again. interfaceHasKeys is asked last because it gathers the elements, which moveFocus
    // then needs.
    if (stickStepped_ || std::max(std::abs(stick.x), std::abs(stick.y)) < kStickStep || !interfaceHasKeys()) return;
    stickStepped_ = true;
    if (std::abs(stick.x) > std::abs(stick.y)) moveFocus(stick.x > 0 ? Direction::Right : Direction::Left);
    else moveFocus(stick.y > 0 ? Direction::Down : Direction::Up); // the stick's y grows downwards
}

// True only when desktop_ is set, which is why callers can use the pointer without a test of their
// own.
bool PlayClient::videoPlaying() const { return desktop_ && desktop_->videoSecondsLeft(); }

bool PlayClient::inMatch() {
    engine::GameObject* manager = session_.world().find("GameManager");
    if (!manager) return false;
    // The menu's manager only holds the template lists: there is no match.
    const engine::Component* c = manager->getComponentByTypeName("GameManager");
    const engine::FieldInfo* inMenu = c ? c->type().field("inMenu") : nullptr;
    // Only a field that reads true means the menu. A manager without that component or field
    // counts as a match.
    return !(inMenu && inMenu->get(*c) == json(true));
}

// The gathering is part of the contract: moveFocus, pressFocused and goBack work on the elements
// collected here.
bool PlayClient::interfaceHasKeys() {
    elements_.collect(session_.world());
    return !inMatch() || elements_.covered();
}

void PlayClient::moveFocus(Direction direction) {
    keyFocus_ = true;
    focus_.move(elements_, direction);
}

void PlayClient::pressFocused() {
    keyFocus_ = true;
    // The first press shows where the focus is; the next one presses.
    const platform::CanvasElement* shown = focus_.focused(elements_);
    if (!shown) {
        focus_.focusedOrFirst(elements_);
        return;
    }
    if (shown->field) startEditing(*shown->field, *shown);
    else if (shown->button) click(*shown->button);
}

bool PlayClient::goBack() {
    const platform::CanvasElement* back = platform::CanvasFocus::named(elements_, {"b_back", "b_nothx", "b_closeRate"});
    if (!back) return false;
    // The element's button is used without a test, so names added to this list must belong to
    // buttons.
    click(*back->button);
    return true;
}

void PlayClient::click(engine::Button& button) {
    // Recorded before the click, while the object's path can still be read: the click may change
    // the scene, and its effects must follow the request.
    if (recorder_) recorder_->request({{"cmd", "click"}, {"object", button.gameObject().path()}});
    button.click();
}

void PlayClient::startEditing(engine::InputField& field, const platform::CanvasElement& element) {
    editing_ = &field;
    editText_ = field.text;
    // Selected at once, so a new name is typed straight over the old one.
    editSelected_ = true;
    composition_.clear();
    int w = 0, h = 0;
    window_.size(w, h);
    const platform::CanvasLayout layout(w, h);
    const engine::Vec2 size = glm::abs(element.size());
    // The canvas's y grows upwards, so the top left corner is half a width left and half a height
    // up: a 200 by 60 field centred at (0, 100) gives (-100, 130). The size is made positive
    // because a mirrored element can have a negative one.
    window_.startTextInput(layout.toWindow(element.centre + engine::Vec2(-size.x, size.y) * 0.5f),
                           size * layout.scale());
}

void PlayClient::stopEditing(bool submit) {
    window_.stopTextInput();
    engine::InputField* field = editing_.get();
    // The edit is closed before the text is submitted, so whatever the submit sets off finds no
    // edit in progress. Cancelling needs no undo, as typing changed only editText_ and never the
    // field.
    editing_ = nullptr;
    composition_.clear();
    if (!submit || !field) return;
    if (recorder_) recorder_->request({{"cmd", "type"}, {"object", field->gameObject().path()}, {"text", editText_}});
    field->submit(editText_);
}

void PlayClient::pauseMatch(bool toggle) {
    if (!inMatch()) return;
    engine::World& world = session_.world();
    // inMatch has just found this object, so the pointer is not null here.
    engine::GameObject* manager = world.find("GameManager");
    const bool paused = world.time().timeScale() == 0.0f;
    // Losing the focus or being hidden may only pause; an already paused match must not start
    // again from it.
    if (paused && !toggle) return;
    const char* message = paused ? "GameContinue" : "GamePause";
    if (recorder_) recorder_->request({{"cmd", "message"}, {"object", manager->path()}, {"name", message}});
    world.sendMessage(*manager, message);
}

void PlayClient::setVolume(float volume, bool muted) {
    // Steps past the ends stop there: 0.95 plus 0.1 gives 1. The volume is kept while muted.
    client_.volume = std::clamp(volume, 0.0f, 1.0f);
    client_.muted = muted;
    audio_.setVolume(client_.volume);
    audio_.setMuted(muted);
    const engine::World& world = session_.world();
    toasts_.add(muted ? world.translate("Sound off (M)") : world.translate("Sound {}", percent(client_.volume)), 1.5f);
    keepClientSettings();
}

void PlayClient::setMusicVolume(float volume, bool muted) {
    client_.musicVolume = std::clamp(volume, 0.0f, 1.0f);
    client_.musicMuted = muted;
    audio_.setMusicVolume(client_.musicVolume);
    audio_.setMusicMuted(muted);
    const engine::World& world = session_.world();
    toasts_.add(muted ? world.translate("Music off (N)") : world.translate("Music {}", percent(client_.musicVolume)),
                1.5f);
    keepClientSettings();
}

void PlayClient::keepSoundButton() {
    engine::GameObject* object = session_.world().find(kSoundButton);
    auto* button = object ? object->getComponent<SoundButton>() : nullptr;
    if (!button) return;
    // Without a press the switch follows the settings; with one the settings follow the switch.
    // The flag is cleared so that one press is applied once, and the volumes stay as they were.
    if (!button->pressed) return button->show(!client_.muted, !client_.musicMuted);
    button->pressed = false;
    client_.muted = !button->effectsOn;
    client_.musicMuted = !button->musicOn;
    audio_.setMuted(client_.muted);
    audio_.setMusicMuted(client_.musicMuted);
    keepClientSettings();
}

void PlayClient::keepClientSettings() {
    try {
        client_.save(options_.dataDir);
    } catch (const std::exception& error) { session_.world().log().write(error.what()); }
}

void PlayClient::keepMusic() {
    const std::string& scene = session_.world().activeScene();
    // Without this test the loop would be asked for in every frame. Loading the same scene again
    // leaves the music playing.
    if (scene == musicScene_) return;
    musicScene_ = scene;
    // Matches (the tutorial and the arenas) have their own loop; every other scene plays the menu's.
    bool match = scene == contract::scene::tutorial;
    for (const char* arena : contract::scene::arenas) match = match || scene == arena;
    audio_.playMusic(match ? platform::MusicSynth::Track::Match : platform::MusicSynth::Track::Menu);
}

void PlayClient::keepLanguage() {
    const std::string& shown = session_.world().gameLanguage();
    if (shown == languageKept_) return;
    // Marked as kept before the save, so a failed write is logged once and not again in each
    // following frame.
    languageKept_ = shown;
    client_.language = shown;
    try {
        client_.save(options_.dataDir);
    } catch (const std::exception& error) { session_.world().log().write(error.what()); }
}

// Each counter remembers how far its list has been shown, so a notice becomes a toast once. This
// relies on the lists only growing.
void PlayClient::collectNotices() {
    const auto& stored = session_.settingsNotices();
    for (; settingsNoticesSeen_ < stored.size(); ++settingsNoticesSeen_)
        toasts_.add(stored[settingsNoticesSeen_], 6.0f);
    if (!desktop_) return;
    // The native side gets the game's own texts; this desktop shows them in the player's language.
    const engine::World& world = session_.world();
    const auto& notices = desktop_->notices();
    for (; noticesSeen_ < notices.size(); ++noticesSeen_) toasts_.add(world.translate(notices[noticesSeen_]));
    const auto& pages = desktop_->pageRequests();
    for (; pagesSeen_ < pages.size(); ++pagesSeen_) toasts_.add(world.translate(pageNotice(pages[pagesSeen_])));
}

// ---------------------------------------------------------------- drawing

bool PlayClient::draw(bool force) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    // Must precede interaction(), which looks up the focus in these elements, and drawOverlays,
    // which stacks the toasts above them.
    elements_.collect(session_.world());
    const platform::CanvasRenderer::Interaction shown = interaction();
    // A running match moves in every frame: it is drawn without looking.
    const bool moving = inMatch() && session_.world().time().timeScale() != 0.0f;
    // A page's canvas keeps showing the last frame drawn into it as long as nothing draws: a skipped
    // frame makes no call on the context at all.
    if (!force && !moving && !pictureChanged(w, h, shown)) return false;
    drawnDigest_ = digest_.value(); // stale after a frame drawn without looking: the next look draws once more
    lastDrawn_ = std::chrono::steady_clock::now();
    ++framesDrawn_;
    const platform::CanvasLayout layout(w, h);
    // While the kept picture stands in, the new scene is not drawn at all. The second canvas pass
    // puts the picture, the black and the overlays on top.
    if (!fade_.showsKeptPicture()) drawScene(w, h, shown);
    renderer_.beginCanvas(layout);
    platform::CanvasRenderer& c = renderer_.canvas();
    // The kept picture's rows run from the bottom; the canvas reaches the window's edges.
    if (fade_.showsKeptPicture()) c.image(kept_.texture(), {0, 0}, layout.size(), engine::Color(1.0f), {0, 1}, {1, 0});
    if (fade_.darkness() > 0.0f) c.rect({0, 0}, layout.size(), engine::Color(0, 0, 0, fade_.darkness()));
    drawOverlays();
    renderer_.endCanvas();
    return true;
}

platform::CanvasRenderer::Interaction PlayClient::interaction() {
    platform::CanvasRenderer::Interaction interaction;
    interaction.pressed = pressed_.get();
    // A screen that changed under the focus hands it to its own first element.
    if (keyFocus_) {
        const platform::CanvasElement* focused = focus_.focusedOrFirst(elements_);
        interaction.focused = focused ? focused->object : nullptr;
    }
    interaction.editing = editing_.get();
    interaction.editText = editText_;
    interaction.editSelected = editSelected_;
    interaction.composition = composition_;
    // The caret is on for half a second and off for the next: at 0.3 s the product truncates to 0,
    // on; at 0.7 s to 1, off; at 1.2 s to 2, on.
    interaction.caretOn = static_cast<int>(played_ * 2.0) % 2 == 0;
    return interaction;
}

void PlayClient::drawScene(int width, int height, const platform::CanvasRenderer::Interaction& interaction) {
    renderer_.drawWorld(session_.world(), width, height);
    renderer_.beginCanvas(platform::CanvasLayout(width, height));
    renderer_.canvas().elements(elements_, interaction);
    renderer_.endCanvas();
}

void PlayClient::keepPicture() {
    if (!fade_.wantsPicture()) return;
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    // The world is about to drop this scene, so its elements are gathered and drawn now; draw()
    // gathers the new scene's afterwards.
    elements_.collect(session_.world());
    drawScene(w, h, interaction());
    kept_.keep(w, h);
}

bool PlayClient::pictureChanged(int width, int height, const platform::CanvasRenderer::Interaction& interaction) {
    const engine::World& world = session_.world();
    // Started afresh for each look; draw() reads the finished value afterwards as the digest of
    // what it drew.
    digest_.begin(width, height);
    digest_.world(world);
    digest_.canvas(elements_, interaction);
    // What drawOverlays adds: the joystick, the toasts, the video's countdown, the pause.
    const platform::FloatingJoystick& stick = input_.joystick();
    digest_.add(stick.held() ? 1.0 : 0.0);
    if (stick.held()) {
        digest_.add(static_cast<double>(stick.knob().x));
        digest_.add(static_cast<double>(stick.knob().y));
    }
    const auto& toasts = toasts_.toasts();
    // Only as many toasts as are shown count; one still waiting in the queue does not cause a
    // redraw.
    for (std::size_t k = 0; k < std::min(toasts.size(), ToastQueue::kShown); ++k) digest_.add(toasts[k].text);
    if (desktop_)
        if (const auto left = desktop_->videoSecondsLeft()) digest_.add(std::ceil(*left * 10.0));
    digest_.add(world.time().timeScale() == 0.0f ? 1.0 : 0.0);
    // The fade over a scene switch: the frame after it ends is drawn too.
    digest_.add(static_cast<double>(fade_.darkness()));
    // Before the first frame there is no digest to compare with, so that frame is drawn
    // regardless.
    if (framesDrawn_ == 0 || digest_.value() != drawnDigest_) return true;
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastDrawn_).count();
    // Poses play on game time: a pause holds them.
    const bool posesPlay = digest_.animates() && world.time().timeScale() != 0.0f;
    // With nothing changed, a playing pose is redrawn after 0.1245 s and a still screen after a
    // full second.
    return since >= kStillRedraw || (posesPlay && since >= 1.0 / kAmbientRate - kPacingSlack);
}

// Whatever is drawn here must also go into pictureChanged's digest, or a change of it alone may
// not reach the screen.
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
    // Draws one toast outward from an edge and returns the signed step to the next. Text 30 high
    // gets a box of 50 centred 25 from the edge, and the step of 60 leaves a gap of 10.
    const auto toast = [&c](const std::string& text, float edge, float direction) {
        const engine::Vec2 size = c.measure(text, 26.0f);
        const engine::Vec2 centre(0.0f, edge + direction * (size.y / 2.0f + 10.0f));
        c.rect(centre, size + engine::Vec2(40.0f, 20.0f), engine::Color(0.05f, 0.05f, 0.08f, 0.85f));
        c.text(text, centre, 26.0f, engine::Color(1.0f));
        return direction * (size.y + 30.0f);
    };
    if (const engine::GameObject* place = session_.world().find(kToastPlace)) {
        // The scene's own place for notices, clear of what it shows: stacked down from there, the newest lowest.
        float top = place->transform().position().y;
        for (std::size_t k = 0; k < shown; ++k) top += toast(toasts[k].text, top, -1.0f);
    } else {
        // Stacked from the bottom of the canvas up, the newest lowest, above the buttons down there.
        float bottom = elements_.clearBottom(20.0f);
        // Counts down so that the newest, last in the queue, lands lowest. The test comes before
        // the decrement, so the unsigned index ends at zero and an empty queue draws nothing.
        for (std::size_t k = shown; k-- > 0;) bottom += toast(toasts[k].text, bottom, 1.0f);
    }
    if (desktop_) {
        if (const auto left = desktop_->videoSecondsLeft()) {
            c.rect({0, 0}, {4000, 4000}, engine::Color(0, 0, 0, 0.85f));
            c.text("Rewarded video", {0, 120}, 56.0f, engine::Color(1.0f));
            // Rounded up to tenths just as in the digest, so the text and the digest change
            // together: 4.21 s becomes 43 and reads 4.3, and zero shows only when the time is up.
            const std::string countdown = "Reward in " +
                                          std::to_string(static_cast<int>(std::ceil(*left * 10.0)) / 10) + "." +
                                          std::to_string(static_cast<int>(std::ceil(*left * 10.0)) % 10) + " s";
            c.text(countdown, {0, 20}, 36.0f, engine::Color(0.9f, 0.9f, 0.9f, 1.0f));
            c.rect(kCloseCentre, kCloseSize, engine::Color(0.8f, 0.25f, 0.2f, 1.0f));
            c.text("Close", kCloseCentre, 30.0f, engine::Color(1.0f));
        }
    }
    // Stands in only where the scene has no pause panel to show the state itself.
    if (session_.world().time().timeScale() == 0.0f && !session_.world().find("PausePanel"))
        c.text("Paused", {0, 300}, 40.0f, engine::Color(1.0f));
}

std::optional<engine::Vec2> PlayClient::interfacePosition(const std::string& name) {
    elements_.collect(session_.world());
    for (const platform::CanvasElement& element : elements_.elements()) {
        // The first element of that name wins. The result is in window units, the same ones
        // pointer events carry.
        if (element.object->name() != name) continue;
        int w = 0, h = 0;
        window_.size(w, h);
        return platform::CanvasLayout(w, h).toWindow(element.centre);
    }
    return std::nullopt;
}

// Nothing is caught here: a failed write leaves frame() as an exception, unlike the numbered
// screenshot, where the game plays on.
void PlayClient::takeScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    platform::writeScreenshot(file, w, h);
    session_.world().log().write("screenshot written: " + file.string());
}

void PlayClient::takeNumberedScreenshot() {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    try {
        // Taking the next file is inside the try as well, so a data folder that cannot be written
        // to ends in a log line and a toast.
        platform::DataFile file = screenshots_.next();
        platform::writeScreenshot(file, w, h);
        session_.world().log().write("screenshot written: " + file.path().string());
    } catch (const std::exception& error) {
        session_.world().log().write(error.what());
        toasts_.add("Screenshot not saved", 3.0f);
    }
}

} // namespace app
