#pragma once

#include <vector>

namespace platform {

/// The game's two music loops, made by the game itself: a calm one for the menus and a driving one for
/// matches. Each is a few bars of bass, chords and drums rendered once to mono samples in [-1, 1]; its
/// length is a whole number of bars and every note ends inside it, so it loops without a seam.
class MusicSynth {
public:
    enum class Track { None, Menu, Match };

    /// The samples of one pass of the loop; empty for Track::None.
    static std::vector<float> render(Track track, int sampleRate);
};

} // namespace platform
