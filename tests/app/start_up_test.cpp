/*
 * Checks two decisions of the app with tables of plain values: which resolution policy a window
 * size gets, and whether a return from the background leads to the logon scene.
 */
#include <gtest/gtest.h>

#include "app/app_delegate.h"

using engine::ResolutionPolicy;

TEST(StartUp, DesignPolicyIsFixedHeightFromSixteenByNineUp) {
    struct Case {
        float w, h;
        ResolutionPolicy policy;
    };
    // The limit is exact: 1920 × 9 equals 1080 × 16 = 17280 and still gives the fixed height,
    // while 1919 × 9 = 17271 falls below and gives the fixed width.
    for (auto c : {Case{1920, 1080, ResolutionPolicy::FixedHeight},
                   Case{1280, 720, ResolutionPolicy::FixedHeight},
                   Case{2400, 1080, ResolutionPolicy::FixedHeight},
                   Case{1024, 768, ResolutionPolicy::FixedWidth},
                   Case{1919, 1080, ResolutionPolicy::FixedWidth},
                   Case{960, 640, ResolutionPolicy::FixedWidth}}) {
        EXPECT_EQ(design_policy_for(c.w, c.h), c.policy) << c.w << "x" << c.h;
    }
}

TEST(StartUp, ReturnToLogonAfterMoreThanFiveMinutesOrWhenTheFlagIsSet) {
    struct Case {
        long long remembered, now;
        bool flag, logon;
    };
    const long long t = 1'700'000'000'000;
    // A remembered time of 0 means that no trip is being timed. Taken as a real time it would give
    // a span far above 300000 and wrongly ask for the logon.
    for (auto c : {Case{t, t + 300000, false, false}, // exactly 300000 ms: stays
                   Case{t, t + 300001, false, true},  // one more: logon
                   Case{0, t + 600000, false, false}, // left for the gallery: not timed
                   Case{t, t + 1000, true, true},     // the re-logon flag
                   Case{0, t, false, false}}) {       // a second return without a new trip
        EXPECT_EQ(must_return_to_logon(c.remembered, c.now, c.flag), c.logon) << c.remembered << " " << c.now;
    }
}
