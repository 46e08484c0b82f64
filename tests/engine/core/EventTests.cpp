/*
 * Checks how an event calls its handlers when they raise, subscribe, unsubscribe or die. Each
 * raise works on the handlers present when it began, and a nested raise runs to its end before the
 * outer one goes on. Subscriptions are removed by handle or by object and member, and one tied to
 * a destroyed component or an expired life token is no longer called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

TEST(EventTest, NestedRaisesRunInsideTheOuterOneOverASnapshot)
{
    Event<int> changed;
    std::vector<std::string> seen;
    int current = 0;
    changed.Subscribe([&](int s) { seen.push_back("router:" + std::to_string(s)); });
    changed.Subscribe([&](int s) {
        seen.push_back("menu:" + std::to_string(s));
        if (s == 0) {
            current = 16;
            changed.Raise(16); // a handler asks for another change
        }
    });
    // Zero means not yet subscribed. The camera handler first runs in the nested raise, so late
    // joins there, yet neither that raise nor the outer one still under way may call it.
    EventHandle late = 0;
    changed.Subscribe([&](int s) {
        seen.push_back("camera:" + std::to_string(s) + "/" + std::to_string(current));
        if (!late)
            late = changed.Subscribe([&](int v) { seen.push_back("late:" + std::to_string(v)); });
    });
    current = 0;
    changed.Raise(0);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"router:0", "menu:0", "router:16", "menu:16", "camera:16/16", "camera:0/16"}))
        << "the outer raise continues with its own value after the nested one";
    seen.clear();
    changed.Raise(1);
    EXPECT_EQ(seen.back(), "late:1") << "a handler added during a raise is called from the next raise";
}

TEST(EventTest, UnsubscribeByHandleAndByObjectMember)
{
    struct Listener {
        void On(int v) { got.push_back(v); }
        void Other(int v) { got.push_back(-v); }
        std::vector<int> got;
    };
    Event<int> e;
    Listener l;
    e.Subscribe(&l, &Listener::On);
    e.Subscribe(&l, &Listener::Other);
    // Raise(1) gives 1, -1 and 101; once On and this handle are gone, Raise(2) reaches only Other
    // and adds -2.
    const EventHandle h = e.Subscribe([&](int v) { l.got.push_back(100 + v); });
    e.Raise(1);
    e.Unsubscribe(&l, &Listener::On);
    e.Unsubscribe(h);
    e.Raise(2);
    EXPECT_EQ(l.got, (std::vector<int>{1, -1, 101, -2}));
}

TEST(EventTest, DestroyedComponentIsNeverCalled)
{
    struct Sub : Component {
        void On() { ++calls; }
        int calls = 0;
    };
    Scene scene;
    Event<> e;
    GameObject* o = scene.CreateObject("o");
    Sub* s = o->AddComponent<Sub>();
    // Read only while the component lives; after the destroy the pointer dangles.
    int* counter = &s->calls;
    e.Subscribe(s, &Sub::On);
    e.Raise();
    EXPECT_EQ(*counter, 1);
    scene.DestroyImmediate(o);
    e.Raise(); // would touch freed memory if the subscription outlived the component
    SUCCEED();
}

TEST(EventTest, AnObjectAtADeadSubscribersAddressUnsubscribesItsOwnSubscription)
{
    // The allocator may hand a destroyed subscriber's address to a new one: what `-=` removes
    // must not depend on where objects happen to sit.
    struct Listener {
        // Lets a subscriber's end be seen: replacing life expires the weak pointers handed out
        // before.
        std::weak_ptr<void> LifeWatch() const { return life; }
        void On() { ++calls; }
        std::shared_ptr<char> life = std::make_shared<char>(0);
        int calls = 0;
    };
    Event<> e;
    Listener l;
    e.Subscribe(&l, &Listener::On);
    l.life = std::make_shared<char>(0); // the first subscriber ends; a new one lives at its address
    e.Subscribe(&l, &Listener::On);
    e.Unsubscribe(&l, &Listener::On);
    e.Raise();
    EXPECT_EQ(l.calls, 0) << "the live subscription was left behind";
    EXPECT_EQ(e.Count(), 0u) << "the dead one was kept";
}
