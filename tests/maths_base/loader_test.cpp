// The resource loader: batch counters and texts, reply ids, the reply check, failed items, empty
// batches, and the routing of art addresses.
#include <cmath>

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "maths_fixture.hpp"

namespace {

// Wraps a loader with two counters. callbacks counts runs of the completion function given to the
// constructor, batchEnds the COMPLETE events of its sender. A batch whose reply is refused runs no
// callback, which is why run() does not wait on callbacks.
class LoaderTest : public mbase::MathsTest {
 protected:
  void SetUp() override {
    MathsTest::SetUp();
    loader = std::make_unique<ResourceLoader>([this] { ++callbacks; });
    loader->getSender()->addEventListener(ResourceLoader::COMPLETE,
                                          rt::Listener::keyed(this, "end", [this](rt::Event&) { ++batchEnds; }));
  }
  void TearDown() override {
    loader.reset();
    MathsTest::TearDown();
  }
  // Builds a POST whose success value is picked by the test: "0" makes a reply that the check
  // refuses, "1" one that passes.
  UrlRequest reply(const std::string& success) { return UrlRequest{server.url("/reply?s=" + success), "POST", "<root/>"}; }
  // Starts and runs the batch until it ended or failed.
  void run() {
    // Taken before start(), so only an end of this batch finishes the wait and not one from an
    // earlier run.
    const int ends = batchEnds;
    loader->start();
    if (onProgress) {  // after the loader's own listener, to read what it showed
      auto l = rt::Listener::keyed(this, "progress", [this](rt::Event&) { onProgress(); });
      // Taking the listener out and adding it again puts it last in the order on every run, and
      // keeps it from being registered twice.
      loader->queue().removeEventListener(rt::net::QueueLoader::kProgress, l);
      loader->queue().addEventListener(rt::net::QueueLoader::kProgress, l);
      onProgress();  // what start showed
    }
    ASSERT_TRUE(pumpUntil([&] { return batchEnds > ends || loader->batchFailed(); }));
  }
  std::string text(const char* name) { return loader->progressClip()->getChild<rt::TextField>(name)->text(); }

  mbase::ReplyServer server;
  std::unique_ptr<ResourceLoader> loader;
  int callbacks = 0;
  int batchEnds = 0;
  // Left empty by most tests; when set, it is called once after start() and then on each progress
  // event.
  std::function<void()> onProgress;
};

TEST_F(LoaderTest, CounterAndTextsCountTheBatchAloneWhileTheQueueKeepsEarlierItems) {
  std::vector<std::string> counters, tips;
  onProgress = [&] {
    counters.push_back(text("loadNum"));
    tips.push_back(text("tip"));
  };
  loader->add(addArt("t/first.art", mbase::screenArt()), ResourceLoader::options("first"), "一");
  run();
  EXPECT_EQ(counters.front(), "1/1");
  // Drops what the first batch showed, so the checks below see the second batch alone.
  counters.clear();
  tips.clear();
  loader->add(addArt("t/a.art", mbase::screenArt()), ResourceLoader::options("a"), "甲");
  loader->add(addArt("t/b.art", mbase::screenArt()), ResourceLoader::options("b"), "乙");
  loader->add(addArt("t/c.art", mbase::screenArt()), ResourceLoader::options("c"), "丙");
  run();
  // The queue holds 1 + 3 = 4 items while the counter runs from 1/3 to 3/3. If the earlier item
  // were counted in, "4/3" would show up.
  EXPECT_EQ(loader->queue().size(), 4u);
  EXPECT_EQ(loader->baseCount(), 4u);
  // Looks for each text anywhere in the list, because progress events can repeat a value.
  for (const char* n : {"1/3", "2/3", "3/3"})
    EXPECT_NE(std::find(counters.begin(), counters.end(), n), counters.end()) << n << " in " << ::testing::PrintToString(counters);
  for (const auto& c : counters) EXPECT_NE(c, "4/3");
  for (const char* t : {"甲", "乙", "丙"}) EXPECT_NE(std::find(tips.begin(), tips.end(), t), tips.end()) << t;
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(loader->progressClip()->parent(), nullptr);
  // A getter that clears memory lowers the base count.
  EXPECT_NE(loader->getMovieClip("a", true), nullptr);
  // Taking "a" out together with its memory brings the base count from 4 to 3; otherwise the next
  // batch would subtract an item that is gone.
  EXPECT_EQ(loader->baseCount(), 3u);
}

TEST_F(LoaderTest, UnnamedRepliesAreNumberedFromZeroEveryBatchAndLeaveTheQueue) {
  loader->add(reply("1"), ResourceLoader::options("", "xml"));
  loader->add(reply("1"), ResourceLoader::options("", "xml"));
  loader->add(reply("1"), ResourceLoader::options("mine", "xml"));
  // Replies added without an id get numbered ones, and the book lists the ids of the batch in the
  // order they were added.
  EXPECT_EQ(loader->replyBook(), (std::vector<std::string>{"$notIdXml0", "$notIdXml1", "mine"}));
  run();
  // Numbered replies leave the queue once the batch is checked, so the numbers can start from 0
  // again in the next batch without clashing. The named reply stays and is the 1 in the base
  // count.
  EXPECT_FALSE(loader->queue().has("$notIdXml0"));
  EXPECT_FALSE(loader->queue().has("$notIdXml1"));
  EXPECT_TRUE(loader->queue().has("mine"));
  EXPECT_EQ(loader->baseCount(), 1u);
  EXPECT_TRUE(loader->replyBook().empty());
  loader->add(reply("1"), ResourceLoader::options("", "xml"));
  EXPECT_EQ(loader->replyBook(), (std::vector<std::string>{"$notIdXml0"}));
}

TEST_F(LoaderTest, ReplyCheckFailsOnlyOnSuccessExactlyZero) {
  struct Case {
    const char* path;
    bool passes;
  };
  // The value is compared as text: "00" passes although it is zero as a number, and so do an empty
  // value and a reply with no success at all.
  const Case cases[] = {{"/reply?s=0", false}, {"/reply?s=1", true}, {"/reply?s=00", true},
                        {"/reply?s=", true},   {"/nosuccess", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const int before = callbacks;
    // The count is taken per case because the popup of a failed case is not closed here. Only the
    // difference tells whether this case opened one.
    const auto open = AbstractGUI::openScreenCount();
    loader->add(UrlRequest{server.url(c.path), "GET", std::nullopt}, ResourceLoader::options("", "xml"));
    run();
    EXPECT_EQ(callbacks - before, c.passes ? 1 : 0);
    EXPECT_EQ(AbstractGUI::openScreenCount() - open, c.passes ? 0u : 1u);  // the error popup
    EXPECT_EQ(loader->progressClip()->parent(), nullptr);
  }
}

// Two refused replies open a single popup, since the check stops at the first, but both still
// leave the queue. A good batch afterwards must pass without opening another, which it would not
// do if old ids were checked again.
TEST_F(LoaderTest, FirstFailedReplyStopsTheCheckAndTheNextBatchChecksOnlyItsOwn) {
  loader->add(reply("0"), ResourceLoader::options("", "xml"));
  loader->add(reply("0"), ResourceLoader::options("", "xml"));
  run();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(AbstractGUI::openScreenCount(), 1u);
  EXPECT_EQ(loader->queue().size(), 0u);
  // The popup shows its message.
  ASSERT_TRUE(pumpUntil([&] { return mainUI->numChildren() > 0; }));
  loader->add(reply("1"), ResourceLoader::options("", "xml"));
  run();
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(AbstractGUI::openScreenCount(), 1u);
}

// With the check off, even a "0" reply completes the batch and can be fetched by its id, leaving
// its success value to the caller.
TEST_F(LoaderTest, CheckOffPassesEveryReply) {
  loader->CheckError(false);
  loader->add(reply("0"), ResourceLoader::options("mine", "xml"));
  run();
  EXPECT_EQ(callbacks, 1);
  EXPECT_NE(loader->getXML("mine"), nullptr);
}

TEST_F(LoaderTest, FailedItemTurnsTheTextRedAndEndsTheBatchWithoutAnything) {
  loader->add(reply("1"), ResourceLoader::options("", "xml"), "回复");
  loader->add("/appapk/t/missing.art", ResourceLoader::options(Mark::UI_ID), "界面");
  loader->start();
  ASSERT_TRUE(pumpUntil([&] { return loader->batchFailed(); }));
  // Gives the good reply time to arrive as well, so that a late completion after the failure would
  // be caught by the zero counts below.
  settle();
  auto tip = loader->progressClip()->getChild<rt::TextField>("tip");
  EXPECT_EQ(tip->text(), "获取资源失败！");
  EXPECT_EQ(tip->getTextFormat(0).color, 0xFF0000u);
  EXPECT_EQ(loader->progressClip()->parent(), mainUI.get());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(batchEnds, 0);
  // Nothing of the failed batch reaches the next one: not its reply ids, not the failed item.
  EXPECT_TRUE(loader->replyBook().empty());
  loader->add(addArt("t/ok.art", mbase::screenArt()), ResourceLoader::options("ok"), "好");
  run();
  EXPECT_EQ(callbacks, 1);
  // The counter starts afresh at 1/1, so neither item of the failed batch is counted in the new
  // one.
  EXPECT_EQ(text("loadNum"), "1/1");
}

TEST_F(LoaderTest, EmptyBatchCompletesFromTheLoopNotInsideStart) {
  loader->start();
  // Callers can rely on start() returning before the callback runs, even when there is nothing to
  // load, so they may finish their own set-up after the call.
  EXPECT_EQ(callbacks, 0);
  ASSERT_TRUE(pumpUntil([&] { return callbacks == 1; }));
  EXPECT_EQ(batchEnds, 1);
}

TEST_F(LoaderTest, NoKnownByteTotalShowsZeroInsteadOfDividing) {
  loader->start();
  rt::Event progress(rt::net::QueueLoader::kProgress);
  // A hand-made event stands for a queue that knows no sizes yet. Zero divided by zero would give
  // NaN as the bar's scale, so both the text and the bar must fall back to 0.
  progress.data = rt::net::LoaderProgress{0, 0, 0, 1};
  loader->queue().dispatchEvent(progress);
  EXPECT_EQ(text("perCent"), "0%");
  EXPECT_EQ(loader->progressClip()->getChildByName("progressBar")->scaleX(), 0);
}

TEST_F(LoaderTest, RemoveAllEmptiesTheQueueAndTakesAwayABatchUnderWay) {
  loader->add(addArt("t/x.art", mbase::screenArt()), ResourceLoader::options("x"));
  loader->start();
  // Called before the loop has run, so the batch is still under way. The settle() further down
  // would let a leftover completion reach the callback, and none may.
  loader->removeAll();
  EXPECT_EQ(loader->queue().size(), 0u);
  EXPECT_EQ(loader->baseCount(), 0u);
  EXPECT_EQ(loader->progressClip()->parent(), nullptr);
  settle();
  EXPECT_EQ(callbacks, 0);
}

TEST(ArtAddressTest, WhichAddressesUnscrambleAndWhichJoinTheClassSpace) {
  struct Case {
    const char* url;
    bool decrypt;
    bool classSpace;
  };
  // The two answers are independent. Unscrambling looks at the end of the whole address, ignoring
  // case, so "map.art?v=2" is not unscrambled; the class space test leaves the query aside and
  // accepts it. "smart" is the reverse: its end matches, but without the point it does not join
  // the class space.
  const Case cases[] = {
      {"/appapk/sxmodule/map.art", true, true},
      {"/appapk/sxmodule/map.ART", true, true},
      {"http://127.0.0.1:1/site/a.Art", true, true},
      {"/appapk/sxmodule/map.art?v=2", false, true},
      {"/appapk/sxmodule/smart", true, false},  // the test looks at three letters, not the point
      {"/appapk/bg.mp3", false, false},
      {"/appapk/pic.png", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(ResourceLoader::endsInArtExtension(c.url), c.decrypt);
    EXPECT_EQ(ResourceLoader::isArtAddressWithoutQuery(c.url), c.classSpace);
  }
}

}  // namespace
