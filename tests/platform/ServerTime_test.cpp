/*
 * Feeds StampFromServerTime a table of server millisecond counts with the server clock read at the
 * pump, and checks the stamp it returns on the program's own clock. The expected values count from
 * the middle of the event's millisecond, so 5000000 becomes 5000.0005 s, which is 2.5 ms before
 * 5000.0030.
 */
#include "platform/ServerTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The pump read the server clock at fServerNow and ClockSeconds at kPump together.
constexpr double kPump = 100.0;

struct Case {
  const char* what;
  uint32_t uServerMs;
  double fServerNow;
  double fPrevious;
  std::optional<double> expected;
};

TEST(ServerTimeTest, StampsTheMiddleOfTheServersMillisecondWithinPumpAndPreviousStamp) {
  const Case cases[] = {
      {"three ms ago, taken as 2.5 ms before the pump plus the part of the ms gone", 5000000, 5000.0030, 0,
       kPump - 0.0025},
      {"the middle of the event's ms still to come: the pump time", 5000003, 5000.0004 + 0.003, 0, kPump},
      {"just past the middle of the current ms", 5000003, 5000.0036, 0, kPump - 0.0001},
      {"the previous stamp is later: kept in order", 5000000, 5000.0030, kPump - 0.001, kPump - 0.001},
      {"nearly a second old is still believed", 4999100, 5000.0005, 0, kPump - 0.9},
      {"more than a second old: another clock", 4998000, 5000.0000, 0, std::nullopt},
      {"more than a second ahead: another clock", 5002000, 5000.0000, 0, std::nullopt},
      {"the server's counter since its own start, far from ours", 12345, 5000.0000, 0, std::nullopt},
      {"the 32-bit ms counter wrapped between event and pump", 4294967295u, 4294967.2988, 0, kPump - 0.0033},
      {"the event in the first ms after the wrap", 0, 4294967.2990, 0, kPump - 0.0025},
  };
  // The result must be empty exactly when the table says so before the values are compared. The
  // tolerance of 1e-7 s is far below the smallest offset in the table, 0.0001 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<double> stamp = StampFromServerTime(c.uServerMs, c.fServerNow, kPump, c.fPrevious);
    ASSERT_EQ(stamp.has_value(), c.expected.has_value());
    if (stamp) {
      EXPECT_NEAR(*stamp, *c.expected, 1e-7);
    }
  }
}

}  // namespace
