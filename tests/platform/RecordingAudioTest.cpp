/*
 * Checks an audio output that notes plays and stops as events and can also pass them on to a real
 * output. Recording and forwarding are switched separately, so the tests run each with and without
 * the other. Taking the events hands them over in call order and leaves the record empty.
 */
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>

using platform::RecordingAudio;
using Event = RecordingAudio::Event;

TEST(RecordingAudio, TakesTheEventsSinceTheLastTakeInOrder) {
    RecordingAudio audio;
    audio.play("Hit", "hit.wav", false);
    audio.stop("Hit");
    audio.play("Music", "theme.ogg", true);
    EXPECT_EQ(audio.takeEvents(), (std::vector<Event>{{"Hit", "play"}, {"Hit", "stop"}, {"Music", "play"}}));
    EXPECT_TRUE(audio.takeEvents().empty());

    // Only the new stop may appear here: the play of "Music" went out with the first take.
    audio.stop("Music");
    EXPECT_EQ(audio.takeEvents(), (std::vector<Event>{{"Music", "stop"}}));
}

TEST(RecordingAudio, PassesPlaysAndStopsOnToItsSpeakerWithClipAndLoop) {
    struct Speaker : engine::AudioOutput {
        std::vector<std::string> heard;
        void play(const std::string& source, const std::string& clip, bool loop) override {
            heard.push_back("play " + source + " " + clip + (loop ? " loop" : ""));
        }
        // Declared before the recorder, which is given only a plain pointer to it, so the speaker
        // is destroyed after the recorder.
        void stop(const std::string& source) override { heard.push_back("stop " + source); }
    } speaker;
    RecordingAudio audio;
    audio.play("before", "x", false);
    audio.forwardTo(&speaker);
    audio.play("s_steps", "steps", true);
    audio.stop("s_steps");
    audio.forwardTo(nullptr);
    audio.play("after", "y", false);
    // Sounds from before the speaker was attached are not replayed to it, and nothing reaches it
    // once it is detached. The record still has all four events: two plays outside that time, and
    // the play and stop within it.
    EXPECT_EQ(speaker.heard, (std::vector<std::string>{"play s_steps steps loop", "stop s_steps"}));
    EXPECT_EQ(audio.takeEvents().size(), 4u) << "the record keeps everything";
}

TEST(RecordingAudio, WithoutARecordPassesEverythingOnAndKeepsNothing) {
    struct Speaker : engine::AudioOutput {
        std::vector<std::string> heard;
        void play(const std::string& source, const std::string&, bool) override { heard.push_back("play " + source); }
        void stop(const std::string& source) override { heard.push_back("stop " + source); }
    } speaker;
    RecordingAudio audio;
    audio.play("kept", "z", false);
    // Switching the record off also discards "kept", which was recorded but not yet taken.
    audio.keepRecord(false);
    EXPECT_TRUE(audio.takeEvents().empty()) << "what was kept goes with the record";
    audio.forwardTo(&speaker);
    audio.play("s_hit", "hit", false);
    audio.stop("s_hit");
    EXPECT_EQ(speaker.heard, (std::vector<std::string>{"play s_hit", "stop s_hit"}));
    EXPECT_TRUE(audio.takeEvents().empty());
    // Recording starts again from empty: the play and stop made while it was off do not show up
    // later.
    audio.keepRecord(true);
    audio.stop("s_hit");
    EXPECT_EQ(audio.takeEvents(), (std::vector<Event>{{"s_hit", "stop"}}));
}
