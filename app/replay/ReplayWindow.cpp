#include "app/replay/ReplayWindow.h"

#include "platform/gl/Screenshot.h"

#include <chrono>
#include <thread>

namespace app {

ReplayWindow::ReplayWindow(Replayer& replayer, const std::filesystem::path& contentDir, int width, int height)
    : replayer_(replayer), window_("Dash Arena replay", width, height),
      renderer_(contentDir / "sprites", &replayer.session().world().log()) {}

void ReplayWindow::run(const std::optional<std::filesystem::path>& screenshot) {
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    while (handleEvents()) {
        // The canvas keeps the recorded size, as the headless replay does, so both play the same game.
        if (!replayer_.step()) break;
        draw();
        window_.swap();
        // Real time: the frame stays up for as long as it took when it was recorded.
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(replayer_.lastFrameTime()));
        std::this_thread::sleep_until(due);
    }
    if (!screenshot) return;
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    draw();
    platform::writeScreenshot(*screenshot, w, h);
}

bool ReplayWindow::handleEvents() {
    platform::WindowEvent event;
    while (window_.nextEvent(event)) {
        if (event.type == platform::WindowEvent::Type::Quit) return false;
        if (event.type == platform::WindowEvent::Type::KeyDown && event.key == platform::Key::Escape) return false;
    }
    return true;
}

void ReplayWindow::draw() {
    engine::World& world = replayer_.session().world();
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    renderer_.drawWorld(world, w, h);
    elements_.collect(world);
    renderer_.beginCanvas(platform::CanvasLayout(w, h));
    renderer_.canvas().elements(elements_, {});
    renderer_.endCanvas();
}

} // namespace app
