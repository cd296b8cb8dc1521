#include "platform/sdl/SoundMixer.h"
#include "platform/sdl/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using platform::SoundMixer;
using platform::SoundSynth;

namespace {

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
        const std::vector<float> samples = SoundSynth::render(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_GT(rms(samples), 0.02) << name << " is (nearly) silent";
        EXPECT_LT(samples.size(), static_cast<std::size_t>(SoundSynth::kSampleRate)) << name << " is over a second";
        for (float s : samples) ASSERT_TRUE(std::isfinite(s) && s >= -1.0f && s <= 1.0f) << name;
    }
}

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
    std::vector<float> mix(int count) {
        std::vector<float> out(static_cast<std::size_t>(count), 1.0f);
        mixer.mix(out.data(), count);
        return out;
    }
    static constexpr int kRate = 8000;
    SoundMixer mixer{kRate};
};

TEST_F(SoundMixerTest, OneShotEndsWhileTheLoopedStepsPlayUntilStopped) {
    const auto click = SoundSynth::render("s_click", kRate).size();
    const auto steps = SoundSynth::render("s_steps", kRate).size();
    EXPECT_EQ(rms(mix(64)), 0.0) << "silence before anything plays";
    mixer.play("s_click", "click", false);
    mixer.play("s_steps", "steps", true);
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
    mixer.play("s_death", "", false); // from the start again
    mixer.setVolume(0.25f);
    EXPECT_NEAR(rms(mix(800)), full * 0.25, full * 0.01);
    mixer.setMuted(true);
    EXPECT_EQ(rms(mix(800)), 0.0);
    EXPECT_TRUE(mixer.playing("s_death")) << "muted sounds go on silently";
    mixer.setVolume(7.0f);
    EXPECT_EQ(mixer.volume(), 1.0f);
}

} // namespace
