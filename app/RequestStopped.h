#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace app {

/// A driver request stopped part way, after it has acted (frames that ran stay run); `progress` says where
/// the game stands, and the answer carries it beside the error.
class RequestStopped : public std::runtime_error {
public:
    RequestStopped(const std::string& what, nlohmann::json progress)
        : std::runtime_error(what), progress_(std::move(progress)) {}

    const nlohmann::json& progress() const { return progress_; }

private:
    nlohmann::json progress_;
};

} // namespace app
