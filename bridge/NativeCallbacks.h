#pragma once

#include "bridge/ChannelObj.h"

#include <functional>

/// Completes a video request: true when the reward was earned. Empty means none.
using FlagCallback = std::function<void(bool)>;
/// Receives the channel settings the native side reported. Empty means none.
using ChannelCallback = std::function<void(ChannelObj)>;
