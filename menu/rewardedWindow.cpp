/*
 * Showing the window hides the decline button and starts a timer that update runs until the button
 * returns.
 */
#include "menu/rewardedWindow.h"

#include "engine/core/World.h"

void rewardedWindow::describe(engine::ClassBuilder<rewardedWindow>& b) {
    b.field("b_nothx", &rewardedWindow::b_nothx)
        .field("timer", &rewardedWindow::timer)
        .op("ShowRewardWindow", &rewardedWindow::ShowRewardWindow);
}

void rewardedWindow::ShowRewardWindow() {
    transform().setLocalPosition(engine::Vec3(0.0f));
    // Starts above 0 because update treats 0 as idle; showing the window again restarts the delay.
    timer = kTimerStart;
    if (engine::GameObject* decline = b_nothx.get()) decline->setActive(false);
}

void rewardedWindow::update() {
    if (timer <= 0.0f) return;
    timer += world().time().deltaTime();
    if (timer > kDeclineDelay) {
        if (engine::GameObject* decline = b_nothx.get()) decline->setActive(true);
        // Back to idle, so the button is activated once per showing.
        timer = 0.0f;
    }
}
