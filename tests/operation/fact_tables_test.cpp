// The fact tables: tile names, the words of each table's facts, tapping, automatic play in play
// order on the virtual clock, the song, and closing.
#include <gtest/gtest.h>

#include "com/module/durudo/operationModule/ChengUI.hpp"
#include "com/module/durudo/operationModule/ChuUI.hpp"
#include "com/module/durudo/operationModule/JiaUI.hpp"
#include "com/module/durudo/operationModule/JianUI.hpp"
#include "com/module/durudo/operationModule/KouJueUI.hpp"
#include "com/core/ResourceLoader.hpp"
#include "com/utility/SoundMerge.hpp"
#include "com/utility/SoundUnit.hpp"
#include "operation/room_fixture.hpp"
#include "rt/audio/sound.hpp"

namespace {

using W = std::vector<std::string>;

// A name is "kj_", one character per operand, "_" and the play order. One character can't hold 10,
// so "a" stands for it: "kj_a2_9" gives 10 and 2.
TEST(FactTiles, NamesCarryOperandsAndPlayOrder) {
  AbstractKouJue::Tile t;
  ASSERT_TRUE(AbstractKouJue::parseTile("kj_34_12", t));
  EXPECT_EQ(t.a, 3);
  EXPECT_EQ(t.b, 4);
  EXPECT_EQ(t.order, 12);
  ASSERT_TRUE(AbstractKouJue::parseTile("kj_a2_9", t));
  EXPECT_EQ(t.a, 10);
  EXPECT_EQ(t.b, 2);
  ASSERT_TRUE(AbstractKouJue::parseTile("kj_aa_1", t));
  EXPECT_EQ(t.b, 10);
  // The refused names have, in turn, no order, an operand that is neither a digit nor "a", another
  // prefix, a letter after the order, and no tile form at all. The last one matters because
  // ordinary buttons can be passed in too.
  for (const char* bad : {"kj_34_", "kj_3x_1", "ab_34_1", "kj_34_1z", "exit_btn"})
    EXPECT_FALSE(AbstractKouJue::parseTile(bad, t)) << bad;
}

class FactTableTest : public roomtest::RoomTest {
 protected:
  // Opens a table over the fixture's `beneath` and waits for it through `built`. The check is
  // non-fatal because the method returns a value.
  template <class T>
  std::shared_ptr<T> open() {
    auto table = rt::make<T>(beneath);
    EXPECT_TRUE(built(table));
    return table;
  }
  static std::shared_ptr<rt::MovieClip> tile(const std::shared_ptr<AbstractGUI>& s, const std::string& name) {
    return clip(s, "tileList_mc/" + name);
  }
  // Tapping a tile's text lands on the tile: the text takes no pointer input.
  static void tap(const std::shared_ptr<AbstractGUI>& s, const std::string& name) {
    // The event goes straight to the tile, so no pointer position or hit test is involved.
    tile(s, name)->dispatchEvent(rt::MouseEvent(rt::events::kClick));
  }
};

// The order in a tile's name can be worked out from the layout. In addition the rows for 1 and 2
// hold 9 and 8 tiles, since sums stop at 10, and 3 + 4 is fourth in its row: 9 + 8 + 4 = 21.
TEST_F(FactTableTest, EachTableWritesAndSpeaksItsFacts) {
  struct Case {
    std::string tile, text;
    W words;
  };
  // Reads the text before the tap, then compares the chosen tile and the words that the tap set
  // off. The cases of one table run on the same open screen, so each tap also replaces the choice
  // before it.
  auto check = [&](const std::shared_ptr<AbstractKouJue>& table, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tile);
      EXPECT_EQ(text(table, "tileList_mc/" + c.tile + "/txt"), c.text);
      tap(table, c.tile);
      EXPECT_EQ(table->chosen(), tile(table, c.tile));
      EXPECT_EQ(table->spokenWords(), c.words);
      // Every word is one the table loaded.
      for (const auto& w : c.words) EXPECT_TRUE(table->resourceLoader()->getSound(w)) << w;
    }
    // Closes the table before the next `open`, which is given the same `beneath`.
    table->exit();
  };
  // Play orders follow the tables' layout: addition row by first operand, multiplication by the
  // rhyme's lines (second operand), subtraction and division by the number taken from.
  check(open<JiaUI>(), {{"kj_34_21", "3 + 4 = 7", {"3Sound", "jiaSound", "4Sound", "dengyuSound", "7Sound"}},
                        {"kj_19_9", "1 + 9 = 10", {"1Sound", "jiaSound", "9Sound", "dengyuSound", "10Sound"}}});
  // A number n has n tiles, taking away 1 to n. 4 - 4 comes after 1 + 2 + 3 tiles as the fourth of
  // its group, so 10; 10 - 3 comes after 45 tiles as the third, so 48.
  check(open<JianUI>(), {{"kj_a3_48", "10 - 3 = 7", {"10Sound", "jianSound", "3Sound", "dengyuSound", "7Sound"}},
                         {"kj_44_10", "4 - 4 = 0", {"4Sound", "jianSound", "4Sound", "dengyuSound", "0Sound"}}});
  // The order is b(b - 1)/2 + a: 3 × 4 gives 6 + 3 = 9 and 9 × 9 gives 36 + 9 = 45. The words have
  // no "times" or "equals". A product below 10 gets "deSound" before it, and 10 is spoken as
  // "1Sound" and "10Sound".
  check(open<ChengUI>(), {{"kj_34_9", "3 × 4 = 12", {"3Sound", "4Sound", "10Sound", "2Sound"}},
                          {"kj_45_14", "4 × 5 = 20", {"4Sound", "5Sound", "20Sound"}},
                          {"kj_23_5", "2 × 3 = 6", {"2Sound", "3Sound", "deSound", "6Sound"}},
                          {"kj_25_12", "2 × 5 = 10", {"2Sound", "5Sound", "1Sound", "10Sound"}},
                          {"kj_99_45", "9 × 9 = 81", {"9Sound", "9Sound", "80Sound", "1Sound"}}});
  // A number has one tile per divisor. The numbers 1 to 9 have 23 divisors together, so 10 ÷ 2,
  // the second for 10, is tile 25, and 10 ÷ 10, the fourth, is tile 27.
  check(open<ChuUI>(), {{"kj_a2_25", "10 ÷ 2 = 5", {"10Sound", "chuyiSound", "2Sound", "dengyuSound", "5Sound"}},
                        {"kj_aa_27", "10 ÷ 10 = 1", {"10Sound", "chuyiSound", "10Sound", "dengyuSound", "1Sound"}}});
}

TEST_F(FactTableTest, TappingChoosesATileAndTheTipShowsItsFact) {
  auto table = open<JiaUI>();
  auto first = tile(table, "kj_11_1"), second = tile(table, "kj_12_2");
  EXPECT_EQ(first->currentFrame(), 1);
  EXPECT_EQ(table->chosen(), nullptr);
  roomtest::RoomTest::pointAt(second);
  EXPECT_EQ(second->currentFrame(), 2);
  second->dispatchEvent(rt::MouseEvent(rt::events::kMouseOut));
  EXPECT_EQ(second->currentFrame(), 1);
  tap(table, "kj_11_1");
  EXPECT_EQ(first->currentFrame(), 3);
  pointAt(first);  // the chosen tile keeps its frame
  EXPECT_EQ(first->currentFrame(), 3);
  EXPECT_EQ(text(table, "tileList_mc/kj_11_1/txt"), "1 + 1 = 2");  // the lit tile keeps its fact
  // Gives the tip the frames it needs to run to its last one; its text is read after that.
  frames(14);
  auto tip = clip(table, "tip_mc");
  EXPECT_EQ(tip->currentFrame(), tip->totalFrames());
  EXPECT_EQ(text(table, "tip_mc/wb_txt"), "1 + 1 = 2");
  // One tile is chosen at a time: the new choice sends the old tile back to frame 1.
  tap(table, "kj_12_2");
  EXPECT_EQ(first->currentFrame(), 1);
  EXPECT_EQ(second->currentFrame(), 3);
  // Tapping a tile while the song plays stops the song.
  click(table, "sound_btn");
  ASSERT_TRUE(table->song());
  ASSERT_TRUE(table->song()->channel());
  EXPECT_TRUE(table->song()->channel()->playing());
  tap(table, "kj_13_3");
  // A song without a channel and a song whose channel has stopped both count as silent.
  EXPECT_FALSE(table->song()->channel() && table->song()->channel()->playing());
}

TEST_F(FactTableTest, AutomaticPlaySpeaksEveryTileInPlayOrderThenGoesManual) {
  auto table = open<ChuUI>();
  const int tiles = clip(table, "tileList_mc")->numChildren();
  click(table, "playMode_mc/zd_btn");
  EXPECT_TRUE(table->automatic());
  EXPECT_EQ(clip(table, "playMode_mc")->currentLabel(), "sd");
  EXPECT_FALSE(clip(table, "tileList_mc")->mouseChildren());
  std::vector<int> orders;
  // The step limit ends the loop after 20000 × 20 ms, 400 seconds of virtual time, if automatic
  // play does not stop by itself.
  for (int step = 0; step < 20000 && table->automatic(); ++step) {
    AbstractKouJue::Tile t;
    // A tile stays chosen over many steps, so an order is noted when it differs from the last one
    // noted. A tile skipped, repeated later or played out of turn shows up in the list.
    if (table->chosen() && AbstractKouJue::parseTile(table->chosen()->name(), t) &&
        (orders.empty() || orders.back() != t.order))
      orders.push_back(t.order);
    loop_.advance(20);
  }
  // Fatal, because the loop below indexes `orders` up to the number of tiles.
  ASSERT_EQ(static_cast<int>(orders.size()), tiles);
  for (int k = 0; k < tiles; ++k) EXPECT_EQ(orders[static_cast<std::size_t>(k)], k + 1);
  EXPECT_FALSE(table->automatic());
  EXPECT_EQ(clip(table, "playMode_mc")->currentLabel(), "zd");
  EXPECT_TRUE(clip(table, "tileList_mc")->mouseChildren());
  EXPECT_EQ(table->chosen()->name(), "kj_aa_27");  // the last stays chosen
}

TEST_F(FactTableTest, TheModeButtonsAndTheSongDuringAutomaticPlay) {
  auto table = open<JianUI>();
  click(table, "playMode_mc/zd_btn");
  loop_.advance(15000);
  // Play must have left the first tile by now; otherwise the restart from 1 further down would
  // prove nothing.
  ASSERT_GT(table->playOrder(), 1);
  // "sd_btn" lets the running words end and goes no further.
  click(table, "playMode_mc/sd_btn");
  EXPECT_FALSE(table->automatic());
  auto stoppedAt = table->chosen();
  ASSERT_TRUE(table->tileSpeech());
  loop_.advance(10000);  // the running words end, and play does not go on
  EXPECT_EQ(table->chosen(), stoppedAt);
  // Automatic play starts again from the first tile.
  click(table, "playMode_mc/zd_btn");
  EXPECT_EQ(table->playOrder(), 1);
  EXPECT_EQ(table->chosen()->name(), "kj_11_1");
  // The song stops the tile's words and switches to manual play.
  click(table, "sound_btn");
  EXPECT_FALSE(table->automatic());
  EXPECT_FALSE(table->tileSpeech()->sounding());
  EXPECT_TRUE(table->song()->channel()->playing());
  loop_.advance(10000);
  // Ten more seconds change nothing, so the song has ended automatic play for good and did not
  // just pause it.
  EXPECT_EQ(table->chosen()->name(), "kj_11_1");
}

TEST_F(FactTableTest, TheChooserOpensEachTableAndClosingStopsTheSounds) {
  auto chooser = rt::make<KouJueUI>(beneath);
  ASSERT_TRUE(built(chooser));
  for (const char* button : {"jia_btn", "jian_btn", "cheng_btn", "chu_btn"}) {
    SCOPED_TRACE(button);
    click(chooser, button);
    auto table = std::dynamic_pointer_cast<AbstractKouJue>(chooser->table());
    ASSERT_TRUE(table);
    ASSERT_TRUE(built(table));
    // The chooser takes its clip off the stage while a table is open and puts it back when the
    // table closes.
    EXPECT_EQ(chooser->uiClip()->parent(), nullptr);
    click(table, "exit_btn");
    EXPECT_TRUE(table->isClosed());
    EXPECT_EQ(chooser->uiClip()->parent(), root_.get());
  }
  click(chooser, "chu_btn");
  auto table = std::dynamic_pointer_cast<AbstractKouJue>(chooser->table());
  ASSERT_TRUE(built(table));
  click(table, "sound_btn");
  // Taken before `closeAll`, so that the test still holds the channel and can read its state after
  // the table has closed.
  auto channel = table->song()->channel();
  closeAll();
  EXPECT_FALSE(channel->playing());
  EXPECT_TRUE(table->isClosed());
  EXPECT_TRUE(chooser->isClosed());
  EXPECT_EQ(beneath->parent(), nullptr);  // the global close puts nothing back
  EXPECT_EQ(chooser->uiClip()->parent(), nullptr);
}

}  // namespace
