// Timer 1 resting while its ticks would change nothing, and taking up its beat again.

#include "platform/qt/beat_timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <vector>

namespace dravik {
namespace {

constexpr int kPeriodMs = 50;

class BeatTimerTest : public ::testing::Test {
 protected:
  // Runs the event loop for `ms` and returns the ticks meanwhile.
  int TicksWithin(int ms) {
    const int before = ticks;
    QTest::qWait(ms);
    return ticks - before;
  }
  bool NextTickWithin(int ms) {
    const int before = ticks;
    return QTest::qWaitFor([&] { return ticks > before; }, ms);
  }

  int ticks = 0;
  std::vector<qint64> at;  // when each tick came, in ms since the timer started
  QElapsedTimer clock;
  BeatTimer timer{kPeriodMs, [this] {
                    ++ticks;
                    at.push_back(clock.elapsed());
                  }};
};

TEST_F(BeatTimerTest, ARestingTimerNeverTicksAndAWokenOneTicksOnItsBeat) {
  clock.start();
  timer.Start();
  ASSERT_TRUE(NextTickWithin(2000));
  timer.Rest();
  EXPECT_TRUE(timer.started());
  EXPECT_TRUE(timer.resting());
  EXPECT_FALSE(timer.beat().isActive()) << "nothing wakes the program";
  EXPECT_EQ(TicksWithin(4 * kPeriodMs), 0);

  QTest::qWait(kPeriodMs / 5);  // woken part-way into a period
  const qint64 wokenAt = clock.elapsed();
  timer.Wake();
  EXPECT_FALSE(timer.resting());
  ASSERT_TRUE(NextTickWithin(2000));
  EXPECT_GT(at.back(), wokenAt);
  ASSERT_TRUE(NextTickWithin(2000));
  EXPECT_TRUE(timer.beat().isActive());
}

TEST_F(BeatTimerTest, AStoppedTimerNeitherRestsNorWakes) {
  timer.Rest();
  timer.Wake();
  EXPECT_FALSE(timer.started());
  EXPECT_FALSE(timer.resting());
  EXPECT_EQ(TicksWithin(3 * kPeriodMs), 0);

  timer.Start();
  timer.Rest();
  timer.Wake();
  timer.Stop();  // before the first beat after the wake
  EXPECT_FALSE(timer.started());
  EXPECT_EQ(TicksWithin(3 * kPeriodMs), 0);
}

}  // namespace
}  // namespace dravik
