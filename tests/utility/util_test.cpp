/*
 * Checks the number formatter and the Util helpers for random draws, shuffling, cutting decimals
 * and clock text, mostly against tables of exact results. Tests that depend on chance set up an
 * rt::Loop first, then either script its random source or seed it and count many draws. A scripted
 * list is consumed in call order and throws when it runs out, so these tests also fix how many
 * draws a helper takes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "com/utility/Util.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/number_text.hpp"
#include "scripted_random.hpp"

namespace {

using testutil::ScriptedRandom;

TEST(NumberText, ShortestDecimalForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {-7, "-7"},
      {2.3 * 0.4, "0.9199999999999999"},  // the raw product; generators round it first
      {0.92, "0.92"},
      {0.1 + 0.2, "0.30000000000000004"},
      {11.7, "11.7"},
      {12.25, "12.25"},
      {0.5, "0.5"},
      {0.000001, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {2.5e22, "2.5e+22"},
      {4294967296.0, "4294967296"},
      {std::nan(""), "NaN"},
      {HUGE_VAL, "Infinity"},
      {-HUGE_VAL, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::numberText(c.value), c.text) << c.text;
}

TEST(UtilGetRandom, RoundsHalfUpSoEndsComeHalfAsOften) {
  rt::Loop loop;
  // Declared after the loop so that it is destroyed first: its destructor still reseeds the loop.
  ScriptedRandom rnd(loop);
  struct Case {
    double random, max, min;
    double expected;
  };
  // The result is random * (max - min) + min, rounded. From 1 to 4 that is 3 * random + 1, so 1
  // needs a random value below 1/6 while 2 has a full third. With max 1 and min 4, 0.5 gives 2.5
  // and so 3.
  const Case cases[] = {
      {0.0, 4, 1, 1},      {1.0 / 6 - 1e-9, 4, 1, 1}, {1.0 / 6, 4, 1, 2}, {0.5, 4, 1, 3},
      {5.0 / 6, 4, 1, 4},  {0.999, 4, 1, 4},          {0.5, 1, 0, 1},     {0.4999, 1, 0, 0},
      {0.7, 0, 0, 0},      {0.3, 10, 10, 10},         {0.25, 2, 0, 1},    // 0.5 rounds up, not to even
      {0.75, 2, 0, 2},     {0.5, 9.9, 0.7, 5},                             // bounds cut toward zero
      {0.5, -3, 0, -1},                                                  // -1.5 rounds up to -1
      {0.5, 1, 4, 3},                                                    // max below min
  };
  for (const Case& c : cases) {
    rnd.script({c.random});
    EXPECT_EQ(Util::getRandom(c.max, c.min), c.expected) << c.random << " " << c.max << " " << c.min;
  }
  // With rounding off the raw value comes back: 0.25 * 2 + 1 = 1.5.
  rnd.script({0.25});
  EXPECT_DOUBLE_EQ(Util::getRandom(3, 1, false), 1.5);
}

TEST(UtilGetRandom, EndValuesOfAnIntegerRangeComeHalfAsOften) {
  rt::Loop loop;
  loop.seedRandom(12345);
  std::map<double, int> counts;
  const int draws = 80000;
  for (int i = 0; i < draws; ++i) counts[Util::getRandom(9, 1)]++;
  // Must precede the lookups below, since counts[v] inserts a missing value.
  ASSERT_EQ(counts.size(), 9u);
  // Rounding splits the range 1 to 9 into 8 unit widths, 10000 draws each. The ends get half a
  // width, about 5000.
  const double inner = draws / 8.0;
  EXPECT_NEAR(counts[1], inner / 2, inner * 0.05);
  EXPECT_NEAR(counts[9], inner / 2, inner * 0.05);
  for (int v = 2; v <= 8; ++v) EXPECT_NEAR(counts[v], inner, inner * 0.05) << v;
}

TEST(UtilGetDigit, DrawsExactlyNDigits) {
  rt::Loop loop;
  ScriptedRandom rnd(loop);
  // One draw per call, in order. Two digits with 0.5 give 0.5 * 90 + 10 = 55. Asking for 0 digits
  // gives 0 but still uses a draw.
  rnd.script({0.0, 0.999999, 0.0, 0.999999, 0.5, 0.5});
  EXPECT_EQ(Util::getDigit(1), 1);
  EXPECT_EQ(Util::getDigit(1), 9);
  EXPECT_EQ(Util::getDigit(3), 100);
  EXPECT_EQ(Util::getDigit(3), 999);
  EXPECT_EQ(Util::getDigit(0), 0);
  EXPECT_EQ(Util::getDigit(2), 55);
  EXPECT_TRUE(rnd.allUsed());
}

TEST(UtilRandomArray, InsertsElementKAtARandomPositionUpToK) {
  rt::Loop loop;
  ScriptedRandom rnd(loop);
  // positions: 0 (a), 0 of 0..1 (b in front), 2 of 0..2 (c at the end), 1 of 0..3 (d second)
  rnd.script({0.5, 0.1, 0.9, 0.4});
  std::vector<std::string> list{"a", "b", "c", "d"};
  const std::string c = "c";
  // The list grows as a, then b a, then b a c, then b d a c. The return value is where the watched
  // element ended up, here index 3.
  EXPECT_EQ(Util::randomArray(list, &c), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_TRUE(rnd.allUsed());

  std::vector<int> empty;
  const int zero = 0;
  // The script is used up by now, so this also shows that an empty list takes no draw: one more
  // would throw.
  EXPECT_EQ(Util::randomArray(empty, &zero), -1);
  EXPECT_TRUE(empty.empty());

  rnd.script({0.7});
  std::vector<int> one{5};
  const int five = 5, six = 6;
  EXPECT_EQ(Util::randomArray(one, &five), 0);
  rnd.script({0.7});
  EXPECT_EQ(Util::randomArray(one, &six), -1);
  rnd.script({0.7});
  EXPECT_EQ(Util::randomArray(one), -1);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(UtilGetNum, CutsOrRoundsThroughDecimalText) {
  struct Case {
    double n;
    unsigned count;
    bool round;
    double expected;
  };
  // Cutting goes toward zero, so -1.26 gives -1.2. Rounding sends halves upward, so 1.25 gives 1.3
  // but -1.25 gives -1.2.
  const Case cases[] = {
      {1.26, 1, false, 1.2},
      {1.25, 1, true, 1.3},
      {-1.25, 1, true, -1.2},
      {-1.26, 1, false, -1.2},
      {0.1 + 0.2, 1, false, 0.3},
      {2, 1, false, 2},
      {2.3 * 0.4, 2, true, 0.92},
      {2.3 * 0.4, 2, false, 0.92},
      {1.15, 2, false, 1.14},  // 1.15 is stored just below itself: cutting keeps that
      {12345.678, 0, false, 12345},
      {12345.5, 0, true, 12346},
      {5000000000.25, 1, false, 5000000000.2},  // beyond 32 bits: no wrap
      {-5000000000.25, 1, true, -5000000000.2},
      {3.14159, 4, true, 3.1416},
      {0.04, 1, false, 0},
  };
  for (const Case& c : cases) {
    const double got = Util::getNum(c.n, c.count, c.round);
    EXPECT_EQ(got, c.expected) << c.n << " " << c.count << " " << c.round;
  }
  // Comparing the text shows that no binary tail is left and that a small negative value cut to
  // zero prints without a sign.
  EXPECT_EQ(rt::numberText(Util::getNum(0.1 + 0.2, 1)), "0.3");
  EXPECT_EQ(rt::numberText(Util::getNum(-0.04, 1)), "0");
}

TEST(UtilGetWS, CountsDecimalsOfTheShortestForm) {
  EXPECT_EQ(Util::getWS(2.5), 1);
  EXPECT_EQ(Util::getWS(3), 0);
  EXPECT_EQ(Util::getWS(0.92), 2);
  EXPECT_EQ(Util::getWS(12.25), 2);
  // The sum prints as 0.30000000000000004, which has 17 decimals. 1.5e-7 below counts as
  // 0.00000015, so 8.
  EXPECT_EQ(Util::getWS(0.1 + 0.2), 17);
  EXPECT_EQ(Util::getWS(1.5e-7), 8);
  EXPECT_EQ(Util::getWS(1e21), 0);
}

TEST(UtilTimeConversion, HoursMinutesSecondsWithLeadingZeros) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Hours are not wrapped at 24 and may take more than two digits: 360000 seconds are 100 hours.
  // 725 is 12 * 60 + 5.
  const Case cases[] = {{0, "00:00:00"},      {59, "00:00:59"},      {60, "00:01:00"},
                        {725, "00:12:05"},    {3599, "00:59:59"},    {3600, "01:00:00"},
                        {86399, "23:59:59"},  {360000, "100:00:00"}, {363661, "101:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(Util::timeConversion(c.seconds), c.text) << c.seconds;
}

}  // namespace
