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

    audio.stop("Music");
    EXPECT_EQ(audio.takeEvents(), (std::vector<Event>{{"Music", "stop"}}));
}
