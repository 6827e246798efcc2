// The column layout engine: the rows of hand-worked problems, their boxes in the right columns,
// judging row by row, the operands it draws, and a property run over many drawn problems.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/operationModule/OperationType.hpp"
#include "com/module/durudo/operationModule/TextBox.hpp"
#include "com/module/durudo/operationModule/VerticalController.hpp"
#include "mod/mod_fixture.hpp"

namespace {

using VC = VerticalController;
using Rows = std::vector<std::pair<long long, int>>;  // value, shift (-1: no shift)

class ColumnEngineTest : public modtest::ModTest {
 protected:
  void TearDown() override {
    VC::cleared();
    ModTest::TearDown();
  }
  static std::shared_ptr<rt::Sprite> lay(const std::string& type, std::vector<long long> operands, int addends = 2) {
    VC::cleared();
    VC::initSet(type, 100, 35, 20, addends);
    return VC::layout(std::move(operands));
  }
  static void write(std::size_t row, long long value) {
    auto& boxes = VC::boxRows().at(row);
    for (auto& box : boxes) {
      box->setText(std::to_string(value % 10));
      value /= 10;
    }
  }
  static void writeAll() {
    for (std::size_t r = 0; r < VC::answerRows().size(); ++r) write(r, VC::answerRows()[r]);
  }
};

TEST_F(ColumnEngineTest, HandWorkedProblemsGiveTheirRowsInWritingOrder) {
  struct Case {
    const char* type;
    std::vector<long long> operands;
    Rows rows;
  };
  const Case cases[] = {
      {OperationType::TYPE_JIA, {57, 38}, {{95, -1}}},                      // a carry
      {OperationType::TYPE_JIA, {0, 0}, {{0, -1}}},                         // a sum of 0 has one box
      {OperationType::TYPE_JIA, {999, 1, 5}, {{1005, -1}}},                 // three addends
      {OperationType::TYPE_JIAN, {1000, 1}, {{999, -1}}},                   // borrows across zeros
      {OperationType::TYPE_JIAN, {7, 7}, {{0, -1}}},
      {OperationType::TYPE_CHENG, {12, 34}, {{68, 0}, {34, 1}, {408, -1}}},
      {OperationType::TYPE_CHENG, {45, 23}, {{135, 0}, {90, 1}, {1035, -1}}},
      {OperationType::TYPE_CHENG, {3, 45}, {{135, 0}}},                     // one-digit multiplier
      {OperationType::TYPE_CHENG, {105, 987}, {{4935, 0}, {987, 2}, {103635, -1}}},  // a zero digit
      {OperationType::TYPE_CHU, {7, 100}, {{14, 0}, {7, 1}, {30, 0}, {28, 0}, {2, 0}}},
      {OperationType::TYPE_CHU, {721, 7}, {{103, 0}, {7, 2}, {21, 0}, {21, 0}, {0, 0}}},
      {OperationType::TYPE_CHU, {140, 7}, {{20, 0}, {14, 1}, {0, 0}}},
      {OperationType::TYPE_CHU, {987, 12}, {{82, 0}, {96, 1}, {27, 0}, {24, 0}, {3, 0}}},
      {OperationType::TYPE_CHU, {17, 3}, {{5, 0}, {15, 0}, {2, 0}}},
      {OperationType::TYPE_CHU, {9, 9}, {{1, 0}, {9, 0}, {0, 0}}},
      {OperationType::TYPE_CHU, {1001, 7}, {{143, 0}, {7, 2}, {30, 1}, {28, 1}, {21, 0}, {21, 0}, {0, 0}}},
      {OperationType::TYPE_CHU, {1008, 9}, {{112, 0}, {9, 2}, {10, 1}, {9, 1}, {18, 0}, {18, 0}, {0, 0}}},
      {OperationType::TYPE_CHU, {6005, 3}, {{2001, 0}, {6, 3}, {5, 0}, {3, 0}, {2, 0}}},  // two zeros
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.operands[0]) + "," + std::to_string(c.operands[1]));
    lay(c.type, c.operands, static_cast<int>(c.operands.size()));
    ASSERT_EQ(VC::answerRows().size(), c.rows.size());
    std::vector<int> shifts;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(VC::answerRows()[r], c.rows[r].first) << "row " << r;
      EXPECT_EQ(VC::boxRows()[r].size(), std::to_string(c.rows[r].first).size()) << "row " << r;
      if (c.rows[r].second >= 0) shifts.push_back(c.rows[r].second);
    }
    EXPECT_EQ(VC::shifts(), shifts);
    writeAll();
    EXPECT_TRUE(VC::test());
  }
}

TEST_F(ColumnEngineTest, BoxesStandInTheirDigitColumns) {
  // 45 × 23: the partial row 90 moves one column left; the product has a box in column 4.
  lay(OperationType::TYPE_CHENG, {45, 23});
  const auto& rows = VC::boxRows();
  ASSERT_EQ(rows.size(), 3u);
  const double pitch = rows[0][0]->x() - rows[0][1]->x();
  EXPECT_GT(pitch, 0);
  EXPECT_DOUBLE_EQ(rows[1][0]->x(), rows[0][1]->x());  // tens column of shift 1 = column 2
  EXPECT_DOUBLE_EQ(rows[2][0]->x(), rows[0][0]->x());  // product from the units column
  EXPECT_NEAR(rows[2][3]->x(), rows[0][0]->x() - 3 * pitch, 1e-9);
  // Rows go down the page, a box is as wide as the text size and 4 taller.
  EXPECT_LT(rows[0][0]->y(), rows[1][0]->y());
  EXPECT_LT(rows[1][0]->y(), rows[2][0]->y());
  EXPECT_DOUBLE_EQ(rows[0][0]->fieldWidth(), 35);
  EXPECT_DOUBLE_EQ(rows[0][0]->fieldHeight(), 39);

  // 100 ÷ 7: the quotient above the dividend, the product 7 under the dividend's tens digit.
  lay(OperationType::TYPE_CHU, {100, 7});
  const auto& d = VC::boxRows();
  EXPECT_DOUBLE_EQ(d[0][0]->y(), 0);
  EXPECT_DOUBLE_EQ(d[1][0]->x(), d[0][1]->x());
  EXPECT_DOUBLE_EQ(d[4][0]->x(), d[0][0]->x());
  for (std::size_t r = 1; r + 1 < d.size(); ++r) EXPECT_LT(d[r][0]->y(), d[r + 1][0]->y());
  // The rule after a product pushes the next row 10 further down than the plain step.
  EXPECT_DOUBLE_EQ(d[2][0]->y() - d[1][0]->y(), 35 + 10 + 10);
  EXPECT_DOUBLE_EQ(d[3][0]->y() - d[2][0]->y(), 35 + 10);
}

TEST_F(ColumnEngineTest, JudgingReadsEveryRowLeftToRight) {
  lay(OperationType::TYPE_CHENG, {45, 23});
  EXPECT_FALSE(VC::test());  // all empty
  writeAll();
  EXPECT_TRUE(VC::test());
  VC::boxRows()[2][3]->setText("");  // a leading box left empty
  EXPECT_FALSE(VC::test());
  writeAll();
  write(1, 9);  // 09 in the tens row of two boxes
  EXPECT_FALSE(VC::test());
  writeAll();
  // Digits swapped within a row: read from the leftmost box, 531 is not 135.
  VC::boxRows()[0][0]->setText("1");
  VC::boxRows()[0][2]->setText("5");
  EXPECT_FALSE(VC::test());
}

TEST_F(ColumnEngineTest, OneDigitRuleRefusesASecondCharacterAndNonDigits) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  for (const Case& c : {Case{"5", "5"}, Case{"57", "5"}, Case{"5.", "5"}, Case{".", ""}, Case{"A", ""}, Case{"", ""}}) {
    TextBox box(0, 0, 35);
    box.setText(c.typed);
    box.keepOneDigit();
    EXPECT_EQ(box.text(), c.kept) << c.typed;
  }
}

TEST_F(ColumnEngineTest, ATapOnABoxReachesOnlyTheContainersListener) {
  auto c = lay(OperationType::TYPE_JIA, {38, 57});
  root_->addChild(c);
  c->setX(100);
  c->setY(50);
  int screenClicks = 0, taps = 0;
  TxtClickData got;
  root_->addEventListener(rt::events::kClick, rt::Listener::keyed(this, "screen", [&](rt::Event&) { ++screenClicks; }));
  c->addEventListener(VC::TXT_CLICK, rt::Listener::keyed(this, "tap", [&](rt::Event& e) {
                        ++taps;
                        if (auto* d = e.dataAs<TxtClickData>()) got = *d;
                      }));
  auto box = VC::boxRows()[0][1];
  box->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(screenClicks, 0);
  EXPECT_EQ(got.target, box);
  EXPECT_NEAR(got.data.x, 100 + box->x() + 10, 1e-9);  // empty box: 10 right of its left edge
  EXPECT_NEAR(got.data.y, 50 + box->y(), 1e-9);
  // Cleared: the container leaves its parent and the old boxes tap nothing.
  VC::cleared();
  EXPECT_EQ(c->parent(), nullptr);
  box->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(VC::answerRows().empty());
  EXPECT_TRUE(VC::boxRows().empty());
}

TEST_F(ColumnEngineTest, DrawnOperandsFollowTheOperation) {
  struct Case {
    const char* type;
    double max;
  };
  std::map<long long, int> chuCounts;
  for (const Case& c : {Case{OperationType::TYPE_JIA, 20}, Case{OperationType::TYPE_JIAN, 20},
                        Case{OperationType::TYPE_CHENG, 20}, Case{OperationType::TYPE_CHU, 20}}) {
    SCOPED_TRACE(c.type);
    VC::initSet(c.type, c.max, 35, 20, 5);
    std::set<long long> seen;
    for (int k = 0; k < 2000; ++k) {
      auto o = VC::drawOperands();
      ASSERT_EQ(o.size(), std::string(c.type) == OperationType::TYPE_JIA ? 5u : 2u);
      for (long long v : o) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 20);
        seen.insert(v);
        if (std::string(c.type) == OperationType::TYPE_CHENG) {
          EXPECT_NE(v % 10, 0) << v;
        }
        if (std::string(c.type) == OperationType::TYPE_CHU) {
          EXPECT_GE(v, 1);
          ++chuCounts[v];
        }
      }
    }
    if (std::string(c.type) == OperationType::TYPE_CHENG) {
      EXPECT_EQ(seen.size(), 18u);  // 1-9, 11-19
    } else {
      EXPECT_GE(seen.size(), 20u);
    }
  }
  // A drawn 0 becomes 1, so 1 comes up about one and a half times as often as 2.
  EXPECT_GT(chuCounts[1], chuCounts[2]);
  // A range below 1 still gives a problem instead of drawing for ever.
  VC::initSet(OperationType::TYPE_CHENG, 0, 35, 20);
  EXPECT_EQ(VC::drawOperands(), (std::vector<long long>{1, 1}));
  VC::initSet(OperationType::TYPE_JIA, -5, 35, 20, 0);
  EXPECT_EQ(VC::max(), 0);
  EXPECT_EQ(VC::addendNum(), 2);
}

TEST_F(ColumnEngineTest, EveryDrawnProblemsRowsComputeItsResult) {
  const char* types[] = {OperationType::TYPE_JIA, OperationType::TYPE_JIAN, OperationType::TYPE_CHENG,
                         OperationType::TYPE_CHU};
  for (const char* type : types) {
    for (double max : {20.0, 100.0, 10000.0}) {
      VC::initSet(type, max, 35, 20, 4);
      for (int k = 0; k < 300; ++k) {
        VC::cleared();
        VC::showTM();
        const auto& o = VC::operands();
        const auto& rows = VC::answerRows();
        const auto& sh = VC::shifts();
        SCOPED_TRACE(std::string(type) + " " + std::to_string(o[0]) + "," + std::to_string(o[1]));
        const std::string t = type;
        if (t == OperationType::TYPE_JIA) {
          long long sum = 0;
          for (std::size_t i = 0; i < o.size(); ++i) {
            sum += o[i];
            if (i > 0) {
              ASSERT_LE(o[i - 1], o[i]);
            }
          }
          ASSERT_EQ(rows, std::vector<long long>{sum});
        } else if (t == OperationType::TYPE_JIAN) {
          ASSERT_GE(o[0], o[1]);
          ASSERT_EQ(rows, std::vector<long long>{o[0] - o[1]});
        } else if (t == OperationType::TYPE_CHENG) {
          ASSERT_GE(o[0], o[1]);
          ASSERT_EQ(rows.back(), o[0] * o[1]);
          if (rows.size() > 1) {
            long long total = 0;
            for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
              ASSERT_EQ(rows[r] % o[0], 0);
              total += rows[r] * static_cast<long long>(std::pow(10, sh[r]));
            }
            ASSERT_EQ(total, rows.back());
          }
        } else {
          const long long a = o[0], b = o[1];
          ASSERT_GE(a, b);
          ASSERT_GE(b, 1);
          ASSERT_EQ(rows.front(), a / b);
          ASSERT_EQ(rows.back(), a % b);
          ASSERT_EQ(rows.size() % 2, 1u);
          // Replay the written rows: each product is q-digit × b at its place, each number brought
          // down is what is left after the product above with the next digits of a.
          long long left = a;
          for (std::size_t r = 1; r + 1 < rows.size(); r += 2) {
            ASSERT_EQ(rows[r] % b, 0);
            ASSERT_LT(rows[r] / b, 10);
            left -= rows[r] * static_cast<long long>(std::pow(10, sh[r]));
            ASSERT_GE(left, 0);
            if (r + 2 < rows.size()) {
              // The brought-down row is the left-over value read down to its own column.
              ASSERT_EQ(rows[r + 1], left / static_cast<long long>(std::pow(10, sh[r + 1])));
              ASSERT_GE(rows[r + 1], b);
            }
          }
          ASSERT_EQ(left, rows.back());
        }
        writeAll();
        ASSERT_TRUE(VC::test());
      }
    }
  }
}

}  // namespace
