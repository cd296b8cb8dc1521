/*
 * Checks that toasts beyond the third wait without their time running, and that long texts are
 * wrapped at spaces.
 */
#include "app/ToastQueue.h"

#include <gtest/gtest.h>

using app::ToastQueue;

namespace {

std::vector<std::string> texts(const ToastQueue& q) {
    std::vector<std::string> out;
    for (const auto& t : q.toasts()) out.push_back(t.text);
    return out;
}

TEST(ToastQueue, ToastsShowForTheirTimeAndThoseBeyondTheFirstThreeWaitTheirTurn) {
    ToastQueue q;
    q.add("a", 1.0f);
    q.add("b", 3.0f);
    q.add("c", 0.5f);
    q.add("d", 1.0f); // not shown yet: its time does not run
    q.update(0.6f);
    EXPECT_EQ(texts(q), (std::vector<std::string>{"a", "b", "d"})) << "c ended first, out of order";
    // d came in with its full 1.0 s, so this step leaves it 0.4 s, while a, with 0.4 s left, ends.
    q.update(0.6f);
    EXPECT_EQ(texts(q), (std::vector<std::string>{"b", "d"}));
    EXPECT_NEAR(q.toasts()[1].secondsLeft, 0.4f, 1e-5f) << "d's time ran only while it showed";
    q.update(5.0f);
    EXPECT_TRUE(q.toasts().empty());
}

TEST(ToastQueue, LongTextsAreBrokenIntoLinesAtSpaces) {
    ToastQueue q;
    const std::string word(30, 'x');
    // Two words and a space make 61 characters and share a line; a third would make 92.
    q.add(word + " " + word + " " + word + " 短い");
    q.add("short one");
    EXPECT_EQ(q.toasts()[0].text, word + " " + word + "\n" + word + " 短い");
    EXPECT_EQ(q.toasts()[1].text, "short one");
}

} // namespace
