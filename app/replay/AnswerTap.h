#pragma once

#include "engine/services/NativeActivity.h"

#include <functional>
#include <memory>

namespace app {

/// The game's native side as the world sees it: calls and answers pass through to the side underneath,
/// and each answer the side hands over is told to a listener first (a recording keeps it, with its frame).
class AnswerTap : public engine::NativeActivity {
public:
    using Listener = std::function<void(const engine::NativeAnswer&)>;

    explicit AnswerTap(std::unique_ptr<engine::NativeActivity> side) : side_(std::move(side)) {}

    /// Hears every answer from now on; an empty listener stops it.
    void listen(Listener listener) { listener_ = std::move(listener); }

    void call(const std::string& method, const std::string& argument) override { side_->call(method, argument); }
    void poll(float unscaledSeconds, const std::function<void(engine::NativeAnswer)>& deliver) override;

private:
    std::unique_ptr<engine::NativeActivity> side_;
    Listener listener_;
};

} // namespace app
