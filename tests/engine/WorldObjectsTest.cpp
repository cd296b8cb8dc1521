// Finding, destroying and spawning scene objects, and the handles that tell a gone object.
#include "StepRecorder.h"

#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

#include <algorithm>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Ref;
using engine::World;
using testing::ElementsAre;
using testing_support::StepRecorder;

namespace {

// Exercises a World through its public calls and checks what name and tag lookups, handles,
// component lists and the step journal report afterwards. Destruction is asked for first and
// carried out by a later world.frame call, so many tests ask, check that the object still answers,
// step a frame and check again. The StepRecorder journal is shared by all worlds, so a test that
// reads it clears it beforehand. names turns found objects into strings, which lets the matchers
// compare both content and order.
std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (auto* o : objects) out.push_back(o->name());
    return out;
}

TEST(WorldFind, AnswersFirstActiveByCreationOrderAfterRenameRetagAndDeactivation) {
    World world;
    GameObject* a = world.createObject("X");
    GameObject* b = world.createObject("X");
    GameObject* c = world.createObject("Y");
    a->setTag("Player");
    c->setTag("Player");
    EXPECT_EQ(world.find("X"), a);
    EXPECT_EQ(world.find("x"), nullptr); // names are case-sensitive
    EXPECT_THAT(names(world.findWithTag("Player")), ElementsAre("X", "Y"));

    a->setActive(false);
    EXPECT_EQ(world.find("X"), b);
    // findAny prefers an active object: a is older but inactive, so b wins. Only when b is
    // switched off too does the search fall back to a.
    EXPECT_EQ(world.findAny("X"), b);
    EXPECT_THAT(names(world.findWithTag("Player")), ElementsAre("Y"));
    b->setActive(false);
    EXPECT_EQ(world.find("X"), nullptr);
    EXPECT_EQ(world.findAny("X"), a); // the first inactive one when none is active

    // Renaming the later object to "X" still leaves creation order in charge.
    a->setActive(true);
    c->setName("X");
    EXPECT_EQ(world.find("X"), a);
    EXPECT_EQ(world.find("Y"), nullptr);
    // Once a gives up the name, c is the only active "X"; b still bears it but is inactive.
    a->setName("Z");
    EXPECT_EQ(world.find("X"), c);
    c->setTag("Enemy");
    EXPECT_THAT(names(world.findWithTag("Player")), ElementsAre("Z")); // found under its new name
    EXPECT_THAT(names(world.findWithTag("Enemy")), ElementsAre("X"));

    // A child under an inactive parent is not active.
    GameObject* parent = world.createObject("P");
    world.createObject("child", parent);
    // Only the parent's own flag is changed, so the lookup has to take the whole chain into
    // account and not just the child's flag.
    parent->setActive(false);
    EXPECT_EQ(world.find("child"), nullptr);
}

TEST(WorldDestroy, DestroyedObjectIsFoundInTheSameFrameAndGoneAfterIt) {
    World world;
    GameObject* o = world.createObject("Box");
    GameObject* child = world.createObject("Lid", o);
    o->setTag("Item");
    // Both handles are taken while the objects live. Only the parent is destroyed below, so
    // childRef shows whether the child goes with it.
    const Ref<GameObject> ref = o;
    const Ref<GameObject> childRef = child;
    world.destroy(o);
    // Until a frame has run, the object still answers by name and by tag and its handle still
    // reads as live.
    EXPECT_EQ(world.find("Box"), o);
    EXPECT_EQ(world.findWithTag("Item").size(), 1u);
    EXPECT_TRUE(ref);
    // A frame of zero length is enough: a destruction without a delay waits for the end of a
    // frame, not for time to pass.
    world.frame(0.0f);
    EXPECT_EQ(world.find("Box"), nullptr);
    EXPECT_EQ(world.find("Lid"), nullptr);
    EXPECT_TRUE(world.findWithTag("Item").empty());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The child must have left the object list as well, not merely have become impossible to find
    // by name.
    EXPECT_TRUE(world.objects().empty());
}

TEST(WorldDestroy, AReusedSlotDoesNotReviveOldHandles) {
    World world;
    GameObject* first = world.createObject("first");
    const Ref<GameObject> old = first;
    world.destroy(first);
    // The frame carries out the destruction; before it, first would still occupy the slot that
    // second is meant to take.
    world.frame(0.0f);
    GameObject* second = world.createObject("second");
    EXPECT_EQ(second->id().index, old.id().index); // the slot is reused
    // Both ids now carry the same index, so a handle needs more than the index to tell the objects
    // apart; otherwise old would lead to second.
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(second).get(), second);
}

TEST(WorldDestroy, ComponentsGoAtTheEndOfTheFrameAndDelayedDestructionWaitsForGameTime) {
    StepRecorder::journal().clear();
    World world;
    GameObject* o = world.createObject("O");
    auto* label = o->addComponent<engine::TextLabel>();
    const Ref<engine::TextLabel> labelRef = label;
    world.destroy(label);
    EXPECT_EQ(o->getComponent<engine::TextLabel>(), nullptr); // already reads as removed
    // The lookup stops answering as soon as the destruction is asked, but the handle holds until
    // the frame has removed the component.
    EXPECT_TRUE(labelRef);
    world.frame(0.0f);
    EXPECT_FALSE(labelRef);
    EXPECT_TRUE(o->components().empty());

    // The delay is one second of game time. The 100 frames at scale 0 add nothing, nine frames of
    // 0.1 s at scale 1 make about 0.9 s, and the last one of 0.11 s brings the sum to about 1.01
    // s.
    world.destroy(o, 1.0f);
    world.time().setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.frame(0.1f);
    EXPECT_EQ(world.find("O"), o); // paused time does not count
    world.time().setTimeScale(1.0f);
    for (int i = 0; i < 9; ++i) world.frame(0.1f);
    EXPECT_EQ(world.find("O"), o);
    // A step of 0.11 instead of 0.1 puts the sum clearly past 1.0, so float rounding over the ten
    // steps cannot decide the result.
    world.frame(0.11f);
    EXPECT_EQ(world.find("O"), nullptr);
}

// A delayed destruction counts its delay from the moment it is asked, not from the start of that frame.
TEST(WorldDestroy, DelayedDestructionCountsFromTheMomentItIsAsked) {
    struct Case {
        float delay;
        int framesAfter; ///< frames of 0.02 s after the asking one until the object is gone
    };
    // Asked at t = 0.02, a delay of 0.05 falls due at 0.07; the following frames reach 0.04, 0.06
    // and 0.08, so the third one removes the object. Counted from the start of the asking frame it
    // would be due at 0.05 and go one frame too early.
    const std::vector<Case> cases = {{0.05f, 3}, {0.04f, 2}, {0.02f, 1}, {0.01f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        World world;
        GameObject* doomed = world.createObject("Doomed");
        const Ref<GameObject> ref = doomed;
        auto* asker = world.createObject("Asker")->addComponent<StepRecorder>();
        bool asked = false;
        asker->onUpdate = [&](StepRecorder&) {
            // The update runs in each frame, so the flag limits it to a single request, the one
            // whose moment the expected counts start from.
            if (!asked) world.destroy(doomed, c.delay);
            asked = true;
        };
        world.frame(0.02f); // asked in this frame's update, at t = 0.02
        ASSERT_TRUE(asked);
        int frames = 0;
        // The limit of ten frames turns a destruction that never comes into a failed comparison
        // instead of an endless loop.
        while (ref && frames < 10) {
            world.frame(0.02f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAfter);
    }
}

// Objects that a destruction step puts under the dying object go with it; a child it moves out goes too,
// without leaving its new parent holding a gone object.
TEST(WorldDestroy, WhatADestructionStepPutsUnderTheDyingObjectGoesWithIt) {
    // act runs inside the dying object's destruction step, and gone names the object that must not
    // outlive it.
    struct Case {
        const char* what;
        std::function<void(World&, GameObject& dying, GameObject& outsider)> act;
        const char* gone;
    };
    const std::vector<Case> cases = {
        {"made under it",
         [](World& world, GameObject& dying, GameObject&) {
             GameObject* late = world.createObject("Late", &dying);
             // The recorder lets the journal show that Late gets a destruction step of its own,
             // although it was made while its parent was already going.
             late->addComponent<StepRecorder>()->label = "Late";
         },
         "Late"},
        {"moved under it",
         [](World&, GameObject& dying, GameObject& outsider) { outsider.transform().setParent(&dying); }, "Outsider"},
        {"its child moved out",
         [](World&, GameObject& dying, GameObject& outsider) {
             // The new parent stays alive, yet the child was under the dying object when its
             // destruction began and so still goes.
             dying.transform().find("Child")->transform().setParent(&outsider);
         },
         "Child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepRecorder::journal().clear();
        World world;
        GameObject* keeper = world.createObject("Keeper");
        GameObject* outsider = world.createObject("Outsider", keeper);
        GameObject* dying = world.createObject("Dying");
        world.createObject("Child", dying);
        auto* r = dying->addComponent<StepRecorder>();
        r->label = "Dying";
        // The step runs during the second frame below, while the locals it captures by reference
        // are still in scope.
        r->onDestroyed = [&](StepRecorder&) { c.act(world, *dying, *outsider); };
        world.frame(0.0f);
        // Late does not exist yet at this point, so its handle starts out empty and the name
        // lookup and the journal carry that case. In the other two the handle leads to a live
        // object.
        const Ref<GameObject> gone = world.find(c.gone);
        world.destroy(dying);
        world.frame(0.0f);
        EXPECT_EQ(world.find(c.gone), nullptr);
        EXPECT_EQ(world.find("Dying"), nullptr);
        EXPECT_FALSE(gone);
        EXPECT_EQ(world.find("Keeper"), keeper);
        // No child list may keep an object that has left the world. When Outsider is moved under
        // the dying object, keeper has to drop it from its list.
        for (GameObject* child : keeper->transform().children()) EXPECT_TRUE(child->hasWorld());
        // Late is the only one of the three named objects with a recorder, so the journal is
        // checked for that case alone.
        if (std::string(c.gone) == "Late") { EXPECT_THAT(StepRecorder::journal(), testing::Contains("Late:destroy")); }
        // The rest of the world goes on normally.
        world.destroy(keeper);
        world.frame(0.0f);
        // Outsider goes with keeper, or went earlier with the dying object when it was moved
        // there, so each case ends with an empty world.
        EXPECT_TRUE(world.objects().empty());
    }
}

// Whether an object counts as active, and whether its behaviours step, follows every change up its chain:
// activation, a move to another parent, a parent's destruction asked in the middle of a frame, a copy.
TEST(WorldHierarchy, ActivityAndStepsFollowActivationReparentingAndDestruction) {
    // Root, Mid and Leaf form a chain of three, so a change at the top has to pass through a level
    // in between to reach the leaf.
    struct Tree {
        GameObject* root;
        GameObject* mid;
        GameObject* leaf;
        GameObject* other;   ///< an inactive object at the root
        StepRecorder* first; ///< a behaviour that steps before the leaf's
    };
    // active is checked after the frame and only if the object still exists; stepped tells whether
    // an update labelled "Leaf" ran in that frame.
    struct Case {
        const char* what;
        std::function<GameObject*(World&, Tree&)> act; ///< before the frame; answers the object to look at
        bool active;
        bool stepped;
    };
    const std::vector<Case> cases = {
        {"untouched", [](World&, Tree& t) { return t.leaf; }, true, true},
        {"grandparent deactivated",
         [](World&, Tree& t) {
             t.root->setActive(false);
             return t.leaf;
         },
         false, false},
        {"grandparent deactivated and activated again",
         [](World&, Tree& t) {
             t.root->setActive(false);
             t.root->setActive(true);
             return t.leaf;
         },
         true, true},
        {"moved under an inactive object",
         [](World&, Tree& t) {
             t.leaf->transform().setParent(t.other);
             return t.leaf;
         },
         false, false},
        {"moved out from under an inactive parent",
         [](World&, Tree& t) {
             t.mid->setActive(false);
             // The leaf is inactive until this move. Leaving the inactive parent has to make it
             // active again without any call to its own setActive.
             t.leaf->transform().setParent(nullptr);
             return t.leaf;
         },
         true, true},
        {"parent moved under an inactive object",
         [](World&, Tree& t) {
             t.mid->transform().setParent(t.other);
             return t.leaf;
         },
         false, false},
        {"grandparent destroyed by an earlier step of the frame",
         [](World& world, Tree& t) {
             // First was created before Leaf and steps before it, so the destruction is asked
             // before the leaf's turn and that update must already be skipped in the same frame.
             t.first->onUpdate = [&world, root = t.root](StepRecorder&) { world.destroy(root); };
             return t.leaf;
         },
         true, false},
        {"copy of an inactive parent",
         [](World& world, Tree& t) {
             t.mid->setActive(false);
             // The original leaf and the copied one both sit under an inactive parent, so neither
             // may write an update.
             return world.spawn(*t.mid)->transform().find("Leaf");
         },
         false, false},
        {"copy of an active parent",
         [](World& world, Tree& t) {
             GameObject* copy = world.spawn(*t.mid)->transform().find("Leaf");
             // The original leaf is still active and would write "Leaf:update" too. Relabelling it
             // after the copy was taken leaves the copy as the only source of that entry.
             t.leaf->getComponent<StepRecorder>()->label = "Original";
             return copy;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Tree t{};
        t.first = world.createObject("First")->addComponent<StepRecorder>();
        t.first->label = "First";
        t.root = world.createObject("Root");
        t.mid = world.createObject("Mid", t.root);
        t.leaf = world.createObject("Leaf", t.mid);
        t.leaf->addComponent<StepRecorder>()->label = "Leaf";
        t.other = world.createObject("Other");
        t.other->setActive(false);
        world.frame(0.0f);
        // Entries from building the tree and from the first frame are dropped, so the count below
        // covers only what follows act.
        StepRecorder::journal().clear();
        // A handle, since the frame may destroy the object looked at.
        const Ref<GameObject> looked = c.act(world, t);
        ASSERT_TRUE(looked);
        world.frame(0.0f);
        // After the grandparent's destruction the handle is empty, so the activity check is
        // skipped there and the journal alone decides.
        if (const GameObject* still = looked.get()) { EXPECT_EQ(still->activeInHierarchy(), c.active); }
        // An exact count also catches a leaf that steps twice in one frame.
        EXPECT_EQ(std::count(StepRecorder::journal().begin(), StepRecorder::journal().end(), "Leaf:update"),
                  c.stepped ? 1 : 0);
    }
}

TEST(WorldSpawn, CopiesTheSubtreeAndRemapsReferencesInsideIt) {
    StepRecorder::journal().clear();
    World world;
    GameObject* outside = world.createObject("Outside");
    GameObject* proto = world.createPrototype("Fighter");
    GameObject* hand = world.createPrototype("Hand", proto);
    world.createPrototype("Knife", hand);
    auto* r = proto->addComponent<StepRecorder>();
    r->label = "fighter";
    // target leads to an object inside the template, while others holds one outside and the root
    // itself. A spawn has to redirect the inner two into the copy and leave the outer one as it
    // is.
    r->target = hand->transform().find("Knife");
    r->others = {outside, proto};
    proto->setTag("Player");
    EXPECT_TRUE(StepRecorder::journal().empty()); // a prototype is never created as a live object
    EXPECT_EQ(world.find("Fighter"), nullptr);

    GameObject* copy = world.spawn(*proto, engine::Vec3(1, 2, 3), engine::Quat(1, 0, 0, 0));
    EXPECT_THAT(StepRecorder::journal(), ElementsAre("fighter:awake")); // before spawn returns
    auto* cr = copy->getComponent<StepRecorder>();
    ASSERT_NE(cr, nullptr);
    GameObject* copiedKnife = copy->transform().find("Hand/Knife");
    ASSERT_NE(copiedKnife, nullptr);
    EXPECT_EQ(cr->target.get(), copiedKnife);
    EXPECT_EQ(cr->others[0].get(), outside);
    EXPECT_EQ(cr->others[1].get(), copy);
    EXPECT_EQ(r->target.get(), hand->transform().find("Knife")); // the template is untouched
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 3));
    // The template bears the same tag but is no scene object, so only the copy is found.
    EXPECT_THAT(names(world.findWithTag("Player")), ElementsAre("Fighter"));

    // Spawning a live object copies it too; its references into itself follow.
    GameObject* second = world.spawn(*copy);
    // The source is itself a copy, so the reference must lead to the second object's own knife and
    // not to that of the first.
    EXPECT_EQ(second->getComponent<StepRecorder>()->target.get(), second->transform().find("Hand/Knife"));
    EXPECT_EQ(world.findWithTag("Player").size(), 2u);
}

TEST(WorldMessages, NamedMessagesCallTheOperationOnEveryBehaviourThatHasIt) {
    StepRecorder::journal().clear();
    World world;
    GameObject* o = world.createObject("Receiver");
    o->addComponent<StepRecorder>()->label = "one";
    o->addComponent<StepRecorder>()->label = "two";
    o->addComponent<engine::TextLabel>();
    // Drops what adding the recorders may have written, so that the journal holds the messages
    // alone.
    StepRecorder::journal().clear();
    world.sendMessage(*o, "Ping");
    world.sendMessage(*o, "Echo", std::string("hi"));
    // A name that no behaviour answers to leaves no entry and does not disturb the rest.
    world.sendMessage(*o, "Unknown", std::string("ignored"));
    // One message reaches all its receivers before the next is sent, and the receivers answer in
    // the order they were added.
    EXPECT_THAT(StepRecorder::journal(), ElementsAre("one:ping", "two:ping", "one:echo:hi", "two:echo:hi"));
}

TEST(WorldMessages, NativeAnswersAreDeliveredToTheReceiverAtTheNextFrameStart) {
    StepRecorder::journal().clear();
    World world;
    // The posted answer carries an operation and its text but no object; it reaches the object
    // that bears this name.
    GameObject* receiver = world.createObject(engine::NativeActivity::kReceiverObject);
    receiver->addComponent<StepRecorder>()->label = "rx";
    // This frame uses up the first-frame step, so the expected journal below has no start entry.
    world.frame(0.0f);
    StepRecorder::journal().clear();
    world.postNativeAnswer({"Echo", "callMsg-text"});
    EXPECT_TRUE(StepRecorder::journal().empty());
    world.frame(0.0f);
    // The echo stands before the update, so an answer is delivered before the behaviours step in
    // that frame.
    EXPECT_THAT(StepRecorder::journal(), ElementsAre("rx:echo:callMsg-text", "rx:update", "rx:late"));
}

} // namespace
