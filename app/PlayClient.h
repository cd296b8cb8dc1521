#pragma once

#include "app/GameSession.h"
#include "app/PlayOptions.h"
#include "app/SessionOptions.h"
#include "app/ToastQueue.h"
#include "engine/core/Ref.h"
#include "platform/files/ScreenshotSeries.h"
#include "platform/gl/CanvasElements.h"
#include "platform/gl/CanvasFocus.h"
#include "platform/gl/FrameDigest.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/KeptFrame.h"
#include "platform/gl/SceneFade.h"
#include "platform/sdl/ClientSettings.h"
#include "platform/sdl/DeviceInput.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowEvent.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class InputField;
} // namespace engine
namespace platform {
class DesktopNativeActivity;
}

namespace app {

class Recorder;
class WindowScript;

/// `dash-arena play`: the game in a desktop window, from the loading scene on. Each frame() is one pass
/// of the loop (events, the world's frame, drawing, the swap), so a browser's animation callback can
/// drive it as well as run() does.
///
/// Mouse and touch steer with the floating joystick and press the interface's buttons; WASD or the
/// arrows with Space, or a game controller (left stick, A, Start) play too. Escape or Start pauses and
/// continues a match through the pause panel's operations, as losing the window's focus pauses it.
/// M mutes, + and - set the volume, N, [ and ] the same for the music (kept in the client settings file; the
/// on-screen switch "b_sound" steps through them too), F11 toggles
/// full screen, F12 writes a screenshot into the data folder. On the menu's screens and under a panel that covers the
/// screen the keys and the pad move a focus over the interface instead (docs/architecture.md).
class PlayClient {
public:
    /// Throws std::runtime_error when the game cannot start or no window can open.
    PlayClient(const SessionOptions& options, PlayOptions play, std::ostream& out);
    ~PlayClient();
    PlayClient(const PlayClient&) = delete;
    PlayClient& operator=(const PlayClient&) = delete;

    /// One pass of the loop; false once the window closes (or the script or the screenshot ends it).
    bool frame();
    /// Runs frames until the window closes, paced (waitForNextFrame); the exit status.
    int run();
    /// The game the window plays.
    GameSession& session() { return session_; }
    /// Where the active interface object of this name has its centre, in window coordinates.
    std::optional<engine::Vec2> interfacePosition(const std::string& name);

    /// Frames a second while the game rests: paused, unfocused or minimised.
    static constexpr double kRestRate = 4.0;
    /// The frame rate where the display does not say its refresh rate.
    static constexpr int kDefaultRefresh = 60;
    /// Frames a second for poses that play by themselves (the menu's preview fighter breathing at rest)
    /// while nothing else on the screen changes: that breath moves the preview's outline by about a pixel
    /// an eighth of a second at 720 lines, so more frames would show nothing more.
    static constexpr double kAmbientRate = 8.0;
    /// Seconds a still screen outside a match goes without being drawn again.
    static constexpr double kStillRedraw = 1.0;
    /// Frames drawn so far; outside a running match a frame that would show what the last one showed is not.
    std::int64_t framesDrawn() const { return framesDrawn_; }

private:
    enum class PointerOwner { None, Interface, Joystick, Overlay };

    void handle(const platform::WindowEvent& event);
    void pointerDown(engine::Vec2 window);
    void pointerMove(engine::Vec2 window);
    void pointerUp(engine::Vec2 window);
    void keyDown(platform::Key key, bool repeat);
    void controllerButton(platform::ControllerButton button, bool down);
    void focusLost();
    void stickMoved(engine::Vec2 stick);
    /// A rewarded video of the desktop native side covers the window.
    bool videoPlaying() const;
    /// True in an arena or the tutorial (not the menu's manager in menu mode).
    bool inMatch();
    /// The interface takes the arrows, Enter and Escape (and the pad, A and B): outside a match, and in
    /// a match under a panel that covers the screen (pause, results). Collects the elements.
    bool interfaceHasKeys();
    void moveFocus(platform::CanvasFocus::Direction direction);
    /// Enter or A: presses the focused button or edits the focused field; with nothing focused, the
    /// focus shows first.
    void pressFocused();
    /// Escape or B: presses the screen's way back (the wardrobe's back, "No, thanks", the rating's
    /// close) when it has one in view; false when it has none.
    bool goBack();
    /// Waits for the next frame's time, gathering the events that come meanwhile: one frame a refresh
    /// of the display, kRestRate while the game rests, none while a script runs (its frames are counted
    /// in game time). Any event brings the next frame forward to one refresh after the last, so input
    /// is answered at once even at rest.
    void waitForNextFrame();
    bool resting();
    /// Presses the button as a click does, recorded as the driver's click.
    void click(engine::Button& button);
    void startEditing(engine::InputField& field, const platform::CanvasElement& element);
    void stopEditing(bool submit);
    /// Pauses (or, when `toggle`, pauses or continues) the match, through the pause panel's operations.
    void pauseMatch(bool toggle);
    void setVolume(float volume, bool muted);
    void setMusicVolume(float volume, bool muted);
    /// Applies a press of the on-screen sound switch ("b_sound") and keeps it; otherwise shows it what
    /// the keys set.
    void keepSoundButton();
    /// Writes the client settings; a failure is logged, the game plays on.
    void keepClientSettings();
    /// Plays the music loop of the scene that is active, changing it when the scene changes.
    void keepMusic();
    /// Keeps a language the player chose in the menu in the client settings, for the next run.
    void keepLanguage();
    void collectNotices();
    /// Draws the frame, unless outside a running match it would show just what the last one drawn showed (and
    /// neither `force`, nor a pose playing by itself at kAmbientRate, nor kStillRedraw asks for it).
    /// True when it drew.
    /// The frame is the scene and its interface (or, while a fade-out shows it, the kept picture of the scene
    /// left behind), the fade's black over them, then the window's own overlays.
    bool draw(bool force);
    /// What the person is doing with the interface, for drawing it.
    platform::CanvasRenderer::Interaction interaction();
    /// The scene and its interface as they stand (the elements gathered).
    void drawScene(int width, int height, const platform::CanvasRenderer::Interaction& interaction);
    /// Just before a scene switch: draws the old scene once more and keeps the picture to fade from.
    void keepPicture();
    /// Whether the picture changed since the last frame drawn, or time alone asks for one.
    bool pictureChanged(int width, int height, const platform::CanvasRenderer::Interaction& interaction);
    void drawOverlays();
    void takeScreenshot(const std::filesystem::path& file);
    /// F12: the next numbered screenshot in the data folder.
    void takeNumberedScreenshot();

    SessionOptions options_;
    PlayOptions play_;
    std::ostream* out_;
    GameSession session_;
    /// Records session_ when asked to; made after it, gone before it.
    std::unique_ptr<Recorder> recorder_;
    platform::SdlWindow window_;
    platform::GlRenderer renderer_;
    platform::SdlAudio audio_;
    std::string musicScene_; ///< the scene whose music plays
    platform::ClientSettings client_;
    platform::DeviceInput input_;
    platform::CanvasElements elements_;
    platform::SceneFade fade_;
    platform::KeptFrame kept_;
    std::int64_t switchesSeen_ = 0; ///< the world's scene switches the fade has followed
    platform::DesktopNativeActivity* desktop_ = nullptr;
    ToastQueue toasts_;
    std::size_t noticesSeen_ = 0, pagesSeen_ = 0, settingsNoticesSeen_ = 0;
    std::string languageKept_;

    PointerOwner owner_ = PointerOwner::None;
    std::optional<std::int64_t> pointer_; ///< the pointer that is down; others are ignored until it lifts
    engine::Ref<engine::GameObject> pressed_;
    platform::CanvasFocus focus_;
    bool keyFocus_ = false;     ///< the keys or the pad lead: the focus frame shows
    bool stickStepped_ = false; ///< the stick stepped the focus and has not come back to the middle
    engine::Ref<engine::InputField> editing_;
    std::string editText_;
    std::string composition_;
    bool editSelected_ = false; ///< the whole text is selected, as on starting: typing replaces it

    bool quit_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    int refresh_ = kDefaultRefresh; ///< the display's frames a second
    double frameInterval_ = 0.0;    ///< seconds the last wait aimed at between frames
    std::chrono::steady_clock::time_point lastFrame_;
    double played_ = 0.0; ///< unscaled seconds of frames so far
    platform::FrameDigest digest_;
    std::uint64_t drawnDigest_ = 0; ///< the digest of the last frame drawn
    std::chrono::steady_clock::time_point lastDrawn_;
    std::int64_t framesDrawn_ = 0;
    platform::ScreenshotSeries screenshots_;
    bool keyShot_ = false; ///< F12 was pressed: a screenshot of the next frame drawn

    std::unique_ptr<WindowScript> script_;
    std::deque<platform::WindowEvent> events_; ///< events made by the script, handled before the window's
};

} // namespace app
