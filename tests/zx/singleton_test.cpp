/*
 * Checks how Zx::createSingleton fills a static slot: one construction and one start-up while the
 * slot is taken, and a start-up returning 0 handled with and without a stop function. Probe counts
 * constructions, start-ups and shutdowns in static fields that outlive the instance. The first
 * test expects exact totals, so it has to meet those counters at zero.
 */
#include <gtest/gtest.h>

#include "zx/singleton.h"

namespace {

// A manager shaped like the real ones: private constructor, static slot,
// start-up that may fail, shutdown that frees the instance.
class Probe {
public:
    static bool initialize(bool startSucceeds, bool stopOnFailure)
    {
        s_startSucceeds = startSucceeds;
        // The lambda sits inside a member function, so it can reach the private constructor. With
        // nullptr as the last argument, a failed instance stays in the slot.
        return Zx::createSingleton(s_pInstance, [] { return new Probe(); }, &Probe::initializeInternal,
                                   stopOnFailure ? &Probe::shutdown : nullptr);
    }
    static void shutdown()
    {
        ++s_shutdowns;
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    static Probe* instance() { return s_pInstance; }

    static int s_made;
    static int s_starts;
    static int s_shutdowns;

private:
    Probe() { ++s_made; }
    int initializeInternal()
    {
        ++s_starts;
        return s_startSucceeds ? 1 : 0;
    }

    static bool s_startSucceeds;
    static Probe* s_pInstance;
};

int Probe::s_made = 0;
int Probe::s_starts = 0;
int Probe::s_shutdowns = 0;
bool Probe::s_startSucceeds = true;
Probe* Probe::s_pInstance = nullptr;

}  // namespace

TEST(Singleton, MadeOnceAndLaterCallsKeepIt)
{
    ASSERT_TRUE(Probe::initialize(true, true));
    Probe* first = Probe::instance();
    ASSERT_NE(first, nullptr);
    // Even a start-up that would now fail is not run again.
    EXPECT_TRUE(Probe::initialize(false, true));
    EXPECT_EQ(Probe::instance(), first);
    EXPECT_EQ(Probe::s_made, 1);
    EXPECT_EQ(Probe::s_starts, 1);
    EXPECT_EQ(Probe::s_shutdowns, 0);
    Probe::shutdown();
}

TEST(Singleton, FailedStartUp)
{
    struct Case { bool stopOnFailure; bool instanceKept; int shutdowns; };
    const Case cases[] = {{true, false, 1}, {false, true, 0}};
    for (const Case& c : cases) {
        // Shutdowns by hand further down also count, so the counter goes back to zero for the next
        // case.
        Probe::s_shutdowns = 0;
        EXPECT_FALSE(Probe::initialize(false, c.stopOnFailure)) << c.stopOnFailure;
        EXPECT_EQ(Probe::instance() != nullptr, c.instanceKept) << c.stopOnFailure;
        EXPECT_EQ(Probe::s_shutdowns, c.shutdowns) << c.stopOnFailure;
        // A kept instance must go first, or the next initialize would find the slot taken and not
        // run the start-up.
        if (Probe::instance())
            Probe::shutdown();
        // After a failure the next call starts afresh.
        EXPECT_TRUE(Probe::initialize(true, c.stopOnFailure)) << c.stopOnFailure;
        EXPECT_NE(Probe::instance(), nullptr);
        Probe::shutdown();
    }
}
