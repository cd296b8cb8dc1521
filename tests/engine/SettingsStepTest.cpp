// Steps of the stored settings: a step's writes are kept or dropped together, steps inside steps join the
// outer one, and a store that refuses a step has it kept, read back and saved once it takes writes again.
#include "engine/services/MemorySettingsStore.h"
#include "engine/services/RetryingSettingsStore.h"
#include "tests/support/RefusingSettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::RefusingSettingsStore;

TEST(SettingsStep, ACommittedStepKeepsItsWritesAndADroppedOneLeavesTheEntriesAsTheyWere) {
    engine::MemorySettingsStore store;
    store.setInt("Gold", 300);
    store.setText("Nickname", "Player1234");
    {
        engine::SettingsStep step(store);
        store.setInt("Gold", 900);
        store.setInt("Skin3", 1);
        store.setText("Nickname", "Zoë");
        EXPECT_EQ(store.getInt("Gold"), 900); // reads inside the step see its writes
    }
    EXPECT_EQ(store.getInt("Gold"), 300);
    EXPECT_EQ(store.getInt("Skin3"), 0);
    EXPECT_EQ(store.getText("Nickname"), "Player1234");
    EXPECT_FALSE(store.inStep());

    engine::SettingsStep step(store);
    store.setInt("Gold", 900);
    step.commit();
    EXPECT_EQ(store.getInt("Gold"), 900);
}

TEST(SettingsStep, AStepInsideAStepJoinsItAndAnExceptionDropsTheWhole) {
    engine::MemorySettingsStore store;
    try {
        engine::SettingsStep outer(store);
        store.setInt("NotReward", 3);
        {
            engine::SettingsStep inner(store);
            store.setInt("Gold", 600);
            inner.commit(); // joins the outer step: nothing is final yet
        }
        EXPECT_TRUE(store.inStep());
        throw std::runtime_error("cut");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(store.getInt("NotReward"), 0);
    EXPECT_EQ(store.getInt("Gold"), 0);
    EXPECT_THROW(store.commit(), std::logic_error);
}

struct Kept {
    std::unique_ptr<engine::RetryingSettingsStore> store;
    RefusingSettingsStore* disk = nullptr;
    std::vector<std::string> told;

    Kept() {
        auto inner = std::make_unique<RefusingSettingsStore>();
        disk = inner.get();
        store = std::make_unique<engine::RetryingSettingsStore>(
            std::move(inner), [this](const std::string& notice) { told.push_back(notice); },
            std::chrono::milliseconds(0));
    }
    void reward(int gold, int level) {
        engine::SettingsStep step(*store);
        store->setInt("Gold", store->getInt("Gold") + gold);
        store->setInt("Level", store->getInt("Level") + level);
        step.commit();
    }
};

TEST(RetryingSettings, AStepTheStoreRefusesIsKeptReadBackAndSavedOnceItTakesWritesAgain) {
    Kept k;
    k.reward(100, 1);
    EXPECT_EQ(k.disk->getInt("Gold"), 100);
    EXPECT_FALSE(k.store->unsaved());

    k.disk->refusing = true;
    k.reward(50, 1);  // refused: kept
    k.reward(25, 1);  // builds on the kept step
    k.store->retry(); // still refused
    EXPECT_EQ(k.store->getInt("Gold"), 175);
    EXPECT_EQ(k.store->getInt("Level"), 3);
    EXPECT_EQ(k.disk->getInt("Gold"), 100);
    EXPECT_EQ(k.disk->getInt("Level"), 1);
    EXPECT_TRUE(k.store->unsaved());
    ASSERT_EQ(k.told.size(), 1u); // told once, not at every refusal
    EXPECT_NE(k.told[0].find("Progress not saved: settings: Gold was not saved: the disk is full. It is kept"),
              std::string::npos)
        << k.told[0];

    k.disk->refusing = false;
    k.store->retry();
    EXPECT_FALSE(k.store->unsaved());
    EXPECT_EQ(k.disk->getInt("Gold"), 175);
    EXPECT_EQ(k.disk->getInt("Level"), 3);
    EXPECT_EQ(k.told, (std::vector<std::string>{k.told[0], "Progress saved."}));

    // The next refusal is told again.
    k.disk->refusing = true;
    k.store->setText("Nickname", "Zoë");
    EXPECT_EQ(k.store->getText("Nickname"), "Zoë");
    EXPECT_EQ(k.told.size(), 3u);
    k.disk->refusing = false;
    k.reward(1, 0); // the next step takes the kept one along
    EXPECT_EQ(k.disk->getText("Nickname"), "Zoë");
    EXPECT_EQ(k.disk->getInt("Gold"), 176);
    EXPECT_EQ(k.told.back(), "Progress saved.");
}

TEST(RetryingSettings, AStepLeftByAnExceptionKeepsNothing) {
    Kept k;
    k.disk->refusing = true;
    try {
        engine::SettingsStep step(*k.store);
        k.store->setInt("Gold", 600);
        throw std::runtime_error("cut");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(k.store->unsaved());
    EXPECT_EQ(k.store->getInt("Gold"), 0);
    EXPECT_TRUE(k.told.empty());
}

TEST(RetryingSettings, AWriteNowIsOnTheStoreOrAnErrorThatKeepsNothing) {
    Kept k;
    k.disk->refusing = true;
    k.reward(50, 1);
    EXPECT_THROW(k.store->setIntNow("Gold", 5), engine::SettingsError);
    EXPECT_EQ(k.store->getInt("Gold"), 50); // the kept step, not the refused write
    k.disk->refusing = false;
    k.store->setIntNow("Gold", 5); // written with the kept step, after it
    EXPECT_FALSE(k.store->unsaved());
    EXPECT_EQ(k.disk->getInt("Gold"), 5);
    EXPECT_EQ(k.disk->getInt("Level"), 1);
}

} // namespace
