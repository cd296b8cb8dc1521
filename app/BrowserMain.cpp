// The browser build's entry: the window front end on the page's canvas, one frame a browser animation
// frame. The page (web/shell.html) has mounted the stored progress at /data and packed the content and
// fonts at /content and /fonts before this runs.
#include "app/PageHook.h"
#include "app/PlayClient.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>

// What the page shows when the game has started, or why it could not (web/page.js).
EM_JS(void, pageGameStarted, (), { Module.gameStarted(); });
EM_JS(void, pageGameFailed, (const char* reason), { Module.gameFailed(UTF8ToString(reason)); });

namespace {

std::unique_ptr<app::PlayClient> client;
std::unique_ptr<app::PageHook> hook;
std::string hookAnswer;

void frame() { client->frame(); }

} // namespace

/// The page's test hook: one driver read request in, its answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* dash_hook(const char* request) {
    hookAnswer = hook ? hook->answer(request) : R"({"ok":false,"error":"the game has not started"})";
    return hookAnswer.c_str();
}

int main() {
    app::SessionOptions options;
    options.dataDir = "/data";
    options.contentDir = "/content";
    options.native = app::NativeSide::Desktop;
    app::PlayOptions play;
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    play.width = std::max(1, static_cast<int>(width));
    play.height = std::max(1, static_cast<int>(height));
    try {
        client = std::make_unique<app::PlayClient>(options, play, std::cout);
    } catch (const std::exception& error) {
        std::cerr << "dash-arena: " << error.what() << '\n';
        pageGameFailed(error.what());
        return 1;
    }
    hook = std::make_unique<app::PageHook>(client->session(),
                                           [](const std::string& name) { return client->interfacePosition(name); });
    pageGameStarted();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
