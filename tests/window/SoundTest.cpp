/*
 * Checks synthesized sound by measuring the samples themselves: loudness as a root mean square,
 * pitch as zero crossings, and exact equality where playback must be unchanged. The synths turn a
 * name or a track into a vector of floats from -1 to 1, and the mixer plays sounds by name and
 * music from a shared vector. The mixer's time moves only when a test asks it for samples, so the
 * order and size of the mix calls decide which part of a sound or loop is compared.
 */
#include "platform/sdl/MusicSynth.h"
#include "platform/sdl/SoundMixer.h"
#include "platform/sdl/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using platform::MusicSynth;
using platform::SoundMixer;
using platform::SoundSynth;

namespace {

// A steady level of 0.5 gives 0.5, and silence gives exactly 0. The samples must not be empty:
// dividing by a size of zero would give NaN, and comparisons with NaN fail.
double rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(SoundSynth, EverySoundObjectOfTheGameIsHeardAndInRange) {
    for (const char* name : {"s_click", "s_rewardWindow", "s_timer", "s_startPlaying", "s_createPlayer", "s_victory",
                             "s_steps", "s_slide", "s_getSword", "s_gunreload", "s_flame", "s_chainsaw", "s_speedUp",
                             "s_iOther", "s_iShield", "s_kill", "s_shotgun", "s_kickHit", "s_death"}) {
        EXPECT_TRUE(SoundSynth::hasRecipe(name)) << name;
        // Emptiness is asserted before the loudness is taken, as `rms` needs at least one sample.
        // The range check asserts too, so it stops at the first bad sample instead of reporting
        // thousands.
        const std::vector<float> samples = SoundSynth::render(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_GT(rms(samples), 0.02) << name << " is (nearly) silent";
        EXPECT_LT(samples.size(), static_cast<std::size_t>(SoundSynth::kSampleRate)) << name << " is over a second";
        for (float s : samples) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f) << name;
    }
}

/// Loudness of the samples from `from` to `to` seconds.
double rmsBetween(const std::vector<float>& samples, double from, double to) {
    const auto rate = static_cast<double>(SoundSynth::kSampleRate);
    const auto first = static_cast<std::ptrdiff_t>(from * rate);
    // The end is cut to the sound's length, so a window may run past a short sound. The start is
    // not cut and must lie inside the sound.
    const auto last = std::min(static_cast<std::ptrdiff_t>(to * rate), static_cast<std::ptrdiff_t>(samples.size()));
    return rms(std::vector<float>(samples.begin() + first, samples.begin() + last));
}

/// Upward crossings of zero a second from `from` to `to` seconds: how high a tone stands.
double pitchBetween(const std::vector<float>& samples, double from, double to) {
    const auto rate = static_cast<double>(SoundSynth::kSampleRate);
    int crossings = 0;
    // Starts one sample in because each step looks at the sample before it. The end is not cut to
    // the length here, so the sound must last at least `to` seconds.
    for (auto i = static_cast<std::size_t>(from * rate) + 1; i < static_cast<std::size_t>(to * rate); ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    // 20 crossings in a window of 0.05 s give 400 a second. One crossing more or less shifts that
    // result by 20, so short windows measure coarsely.
    return crossings / (to - from);
}

TEST(SoundSynth, SoundsHaveTheirShape) {
    // Hits strike at once and die away; a flame's roar and a shield's hum swell before they fade.
    struct Case {
        const char* name;
        bool strikes;
    };
    for (const Case c : {Case{"s_kickHit", true}, Case{"s_shotgun", true}, Case{"s_click", true},
                         Case{"s_flame", false}, Case{"s_iShield", false}, Case{"s_slide", false}}) {
        const auto s = SoundSynth::render(c.name);
        // The first 10 ms are set against the stretch from 40 to 60 ms. A strike must begin more
        // than twice as loud as it is by then, while a swelling sound only has to be quieter at
        // its start.
        const double first = rmsBetween(s, 0.0, 0.01);
        const double after = rmsBetween(s, 0.04, 0.06);
        if (c.strikes) EXPECT_GT(first, after * 2.0) << c.name << " should strike then fall";
        else EXPECT_LT(first, after) << c.name << " should rise";
    }
    // Pitch slides: a speed-up climbs, a death falls.
    const auto up = SoundSynth::render("s_speedUp");
    // The climb must be more than an octave, that is, a doubled pitch; the fall below need only
    // exceed a tenth. Both margins are wider than the error of counting whole crossings.
    EXPECT_GT(pitchBetween(up, 0.25, 0.3), pitchBetween(up, 0.03, 0.08) * 2.0);
    const auto down = SoundSynth::render("s_death");
    EXPECT_LT(pitchBetween(down, 0.5, 0.6), pitchBetween(down, 0.3, 0.4) * 0.9);
}

TEST(MusicSynth, BothLoopsAreHeardInRangeAndLoopWithoutASeam) {
    constexpr int kRate = 22050;
    const auto menu = MusicSynth::render(MusicSynth::Track::Menu, kRate);
    const auto match = MusicSynth::render(MusicSynth::Track::Match, kRate);
    EXPECT_TRUE(MusicSynth::render(MusicSynth::Track::None, kRate).empty());
    for (const auto* loop : {&menu, &match}) {
        // At 22050 samples a second, the loop must be longer than 4 s (88200 samples) and shorter
        // than 20 s (441000).
        ASSERT_GT(loop->size(), static_cast<std::size_t>(kRate * 4)) << "a loop of a few bars";
        EXPECT_LT(loop->size(), static_cast<std::size_t>(kRate * 20));
        EXPECT_GT(rms(*loop), 0.03);
        for (float s : *loop) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f);
        // Every note ends inside the loop and starts from silence, so the seam makes no click.
        EXPECT_LT(std::abs(loop->back()), 0.01f);
        EXPECT_LT(std::abs(loop->front() - loop->back()), 0.05f);
    }
    EXPECT_LT(menu.size(), match.size() * 2) << "comparable lengths";
    EXPECT_NE(menu, match) << "the menu and matches have loops of their own";
}

// A name without a recipe still renders something audible, and the result depends on the name
// alone, so a new sound object is heard and can be told from others.
TEST(SoundSynth, UnknownNamesGetTheirOwnAudibleBlip) {
    const auto a = SoundSynth::render("s_somethingNew");
    const auto b = SoundSynth::render("s_otherNew");
    EXPECT_FALSE(SoundSynth::hasRecipe("s_somethingNew"));
    EXPECT_GT(rms(a), 0.02);
    EXPECT_NE(a, b) << "two names, two sounds";
    EXPECT_EQ(a, SoundSynth::render("s_somethingNew")) << "the same name, the same sound";
}

class SoundMixerTest : public ::testing::Test {
protected:
    // The buffer is filled with ones beforehand, so the mixer must overwrite it: if it added to
    // the buffer or left it alone, silence would not measure 0. Each call also moves what is
    // playing on by `count` samples.
    std::vector<float> mix(int count) {
        std::vector<float> out(static_cast<std::size_t>(count), 1.0f);
        mixer.mix(out.data(), count);
        return out;
    }
    static constexpr int kRate = 8000;
    SoundMixer mixer{kRate};
};

TEST_F(SoundMixerTest, OneShotEndsWhileTheLoopedStepsPlayUntilStopped) {
    // Lengths are taken at the mixer's own rate, so they count the same samples that `mix` moves
    // through.
    const auto click = SoundSynth::render("s_click", kRate).size();
    const auto steps = SoundSynth::render("s_steps", kRate).size();
    EXPECT_EQ(rms(mix(64)), 0.0) << "silence before anything plays";
    mixer.play("s_click", "click", false);
    mixer.play("s_steps", "steps", true);
    // One sample past the click's length takes it beyond its end; the looped steps go on.
    mix(static_cast<int>(click) + 1);
    EXPECT_FALSE(mixer.playing("s_click"));
    mix(static_cast<int>(steps) * 3);
    EXPECT_TRUE(mixer.playing("s_steps"));
    EXPECT_GT(rms(mix(static_cast<int>(steps))), 0.01) << "the loop is heard after its length";
    mixer.stop("s_steps");
    EXPECT_EQ(rms(mix(256)), 0.0);
}

TEST_F(SoundMixerTest, VolumeScalesMuteSilencesAndPlayingAgainStartsOver) {
    mixer.setVolume(1.0f);
    mixer.play("s_death", "", false);
    const double full = rms(mix(800));
    // Without the restart, the second measurement would cover the next 800 samples, and the ratio
    // of 0.25 between the two would not hold.
    mixer.play("s_death", "", false); // from the start again
    mixer.setVolume(0.25f);
    EXPECT_NEAR(rms(mix(800)), full * 0.25, full * 0.01);
    mixer.setMuted(true);
    EXPECT_EQ(rms(mix(800)), 0.0);
    EXPECT_TRUE(mixer.playing("s_death")) << "muted sounds go on silently";
    // Out-of-range volumes are clamped: 7 becomes 1 here, and the music's -3 becomes 0 in the next
    // test.
    mixer.setVolume(7.0f);
    EXPECT_EQ(mixer.volume(), 1.0f);
}

TEST_F(SoundMixerTest, MusicLoopsUnderTheSoundsWithItsOwnVolumeAndMute) {
    auto menu = std::make_shared<const std::vector<float>>(MusicSynth::render(MusicSynth::Track::Menu, kRate));
    auto match = std::make_shared<const std::vector<float>>(MusicSynth::render(MusicSynth::Track::Match, kRate));
    mixer.setMusicVolume(1.0f);
    mixer.setMusic(menu);
    const auto firstPass = mix(static_cast<int>(menu->size()));
    // Exact equality is possible because the volume is 1 and no sound plays over the music.
    EXPECT_EQ(firstPass, *menu) << "the loop plays at full volume";
    EXPECT_EQ(mix(1000), std::vector<float>(menu->begin(), menu->begin() + 1000)) << "and starts again";
    mixer.setMusic(menu);
    EXPECT_EQ(mix(10), std::vector<float>(menu->begin() + 1000, menu->begin() + 1010))
        << "the same loop asked for again goes on where it is";

    mixer.setMuted(true); // the sounds' mute leaves the music
    mixer.setMusicVolume(0.5f);
    const auto half = mix(2000);
    // The loop had been played to 1010 (1000 samples, then 10), so index 100 of this buffer is the
    // loop's sample 1110, at half volume.
    EXPECT_NEAR(half[100], (*menu)[1110] * 0.5f, 1e-6f);
    mixer.setMusicMuted(true);
    EXPECT_EQ(rms(mix(500)), 0.0);
    mixer.setMusicMuted(false);
    mixer.setMuted(false);
    mixer.setMusicMuted(true); // and the music's mute leaves the sounds
    mixer.play("s_death", "", false);
    EXPECT_GT(rms(mix(800)), 0.01);

    // The music is unmuted, the sound stopped and the volume put back to 1, so that the new loop
    // can be compared sample for sample.
    mixer.setMusicMuted(false);
    mixer.stop("s_death");
    mixer.setMusicVolume(1.0f);
    mixer.setMusic(match);
    EXPECT_EQ(mix(100), std::vector<float>(match->begin(), match->begin() + 100)) << "a new loop starts at its top";
    // A null loop ends the music.
    mixer.setMusic(nullptr);
    EXPECT_EQ(rms(mix(100)), 0.0);
    mixer.setMusicVolume(-3.0f);
    EXPECT_EQ(mixer.musicVolume(), 0.0f);
}

} // namespace
