/*
 * Tests the art source compiler on small XML sources: faults it must report, the keys it gives to
 * placements, the button states it fills in and the pictures it embeds. Most checks read the
 * compiled data directly; the button and picture tests also build a bundle and look at the objects
 * made from it. The picture test writes its own PNG and source to disk, because picture paths are
 * resolved from the place of the source file.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "art_test_util.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/display.hpp"

using namespace rt;
using namespace rt::art;
using artsrc::compileSourceFile;

// Driven by a table: each row is one faulty source and a piece of the message it must cause. The
// checks are EXPECTs, so one failing row doesn't hide the others.
TEST(ArtCompiler, ReportsSourceFaultsWithTheirLine) {
  struct Case {
    const char* what;
    const char* body;  // inside <bundle>, starting on line 2
    // Only searched for within the error, so the wording around it may change freely.
    const char* message;
  } cases[] = {
      {"unknown symbol", "<main><place symbol=\"Nope\"/></main>", "unknown symbol: Nope"},
      {"symbol in itself", "<symbol name=\"A\"><place symbol=\"A\"/></symbol>", "contains itself"},
      {"cycle", "<symbol name=\"A\"><place symbol=\"B\"/></symbol>\n<symbol name=\"B\"><place symbol=\"A\"/></symbol>",
       "contains itself"},
      {"defined twice", "<symbol name=\"A\"/>\n<symbol name=\"A\"/>", "defined twice"},
      {"bad colour", "<main><rect w=\"1\" h=\"1\" fill=\"#12\"/></main>", "not a colour"},
      {"bad number", "<main><rect w=\"wide\" h=\"1\"/></main>", "not a number"},
      {"missing library", "<include lib=\"common/nothing\"/>", "library not found"},
      {"library outside", "<include lib=\"../secret\"/>", "inside the library folder"},
      {"goto unknown label", "<main><frame><goto label=\"nowhere\"/></frame></main>", "label"},
      {"frames out of order", "<main><frame n=\"3\"/><frame n=\"2\"/></main>", "in order"},
      {"range into next", "<main><frame n=\"1\" to=\"5\"/><frame n=\"3\"/></main>", "in order"},
      {"name twice", "<main><text name=\"t\"/><text name=\"t\"/></main>", "twice"},
      {"unknown element", "<main><blob/></main>", "unexpected <blob>"},
      {"mask missing", "<main><text name=\"t\" mask=\"m\"/></main>", "mask not on this frame"},
      {"button without up", "<symbol name=\"B\" kind=\"button\"><over/></symbol>", "needs <up>"},
      {"picture missing", "<main><bitmap file=\"none.png\"/></main>", "picture not found"},
      {"path syntax", "<main><path d=\"M 0 0 X 1 1\"/></main>", "unknown command"},
  };
  for (auto& c : cases) {
    auto r = art_test::compile(std::string("<bundle>\n") + c.body + "\n</bundle>");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find("test.xml:"), std::string::npos) << c.what << ": " << r.error;
  }
  auto r = art_test::compile("<bundle>\n<symbol name=\"A\"/>\n<symbol name=\"A\"/>\n</bundle>");
  EXPECT_NE(r.error.find("test.xml:3:"), std::string::npos) << r.error;
  // Unclosed elements are a fault of the XML itself, and its message gives the line in another
  // form than the "test.xml:" prefix above.
  EXPECT_NE(art_test::compile("<bundle><main>").error.find("line 1"), std::string::npos);
}

// A key must stay the same while an instance continues and must also rise with drawing order
// within a frame.
TEST(ArtCompiler, KeysKeepInstancesAndDrawingOrder) {
  // Frame 2 puts a new instance under a continuing one; frame 3 reuses a name for another symbol.
  auto d = art_test::compiled(R"(<bundle><symbol name="S" kind="shape"><rect w="1" h="1" fill="#000"/></symbol>
    <main>
      <frame><place symbol="S" name="a"/><place symbol="S" name="b"/></frame>
      <frame><place symbol="S" name="c"/><place symbol="S" name="a"/><place symbol="S" name="b"/></frame>
      <frame><place symbol="S" name="a"/><text name="b"/></frame>
    </main></bundle>)");
  auto& f = d.symbols[d.mainSymbol].timeline.frames;
  ASSERT_EQ(f.size(), 3u);
  const auto a = f[0].placements[0].key, b = f[0].placements[1].key;
  EXPECT_LT(a, b);
  EXPECT_EQ(f[1].placements[1].key, a) << "a continues";
  EXPECT_EQ(f[1].placements[2].key, b) << "b continues";
  // c first appears on frame 2 but lies under a, whose key is already fixed by frame 1. Numbering
  // placements in order of first appearance would therefore break the drawing order.
  EXPECT_LT(f[1].placements[0].key, a) << "c draws beneath a";
  EXPECT_EQ(f[2].placements[0].key, a);
  EXPECT_NE(f[2].placements[1].key, b) << "b on frame 3 is a new object (another symbol), not the old b";
  // Comparing neighbours is enough to prove a strict order, which also rules out a key used twice
  // in a frame.
  for (auto& frame : f)
    for (std::size_t i = 1; i < frame.placements.size(); ++i)
      EXPECT_LT(frame.placements[i - 1].key, frame.placements[i].key) << "keys rise with drawing order";
}

TEST(ArtCompiler, ButtonsGetTheirMissingStates) {
  // Styled gives no state at all, only a style and a label; Drawn gives just up and hit. The
  // compiler has to supply the rest.
  auto d = art_test::compiled(R"(<bundle>
    <symbol name="Styled" style="green" label="开始"/>
    <symbol name="Drawn" kind="button"><up><circle r="10" fill="#f00"/></up><hit><rect w="40" h="40" fill="#000"/></hit></symbol>
  </bundle>)");
  // Goes over the whole symbol list instead of looking up the two names, so any other button in
  // the data is checked too.
  for (auto& s : d.symbols)
    if (s.kind == SymbolKind::Button) {
      for (auto& st : s.button.states) EXPECT_TRUE(st) << s.name;
      EXPECT_NE(s.button.states[0], s.button.states[1]) << "over is a tinted copy";
    }
  auto b = Bundle::fromData(d);
  ASSERT_TRUE(b) << b.error;
  auto styled = b.bundle->createButton("Styled");
  ASSERT_TRUE(styled);
  // The up state of a styled button is a clip with a text field named "label", which receives the
  // label attribute.
  auto up = std::dynamic_pointer_cast<MovieClip>(styled->upState());
  ASSERT_TRUE(up);
  auto label = up->getChild<TextField>("label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "开始");
}

namespace {

// A w x h PNG of one colour, written with zlib.
void writePng(const std::filesystem::path& file, int w, int h) {
  // PNG stores its integers with the highest byte first: 4 becomes 00 00 00 04.
  auto be32 = [](std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>(v >> (8 * i));
  };
  // The length counts the data alone, while the checksum covers the type and the data.
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type) + data;
    out += body;
    be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
  };
  std::string ihdr;
  be32(ihdr, static_cast<std::uint32_t>(w));
  be32(ihdr, static_cast<std::uint32_t>(h));
  // The explicit length is needed because the literal holds zero bytes, at which a plain C string
  // would end.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  std::string rows;
  for (int y = 0; y < h; ++y) {
    // Each PNG row starts with a filter byte, 0 for no filter. A 4 x 2 picture thus has 2 * (1 + 4
    // * 3) = 26 bytes before compression.
    rows += '\0';
    for (int x = 0; x < w; ++x) rows += std::string("\xff\x80\x00", 3);
  }
  // Room for the worst case; compress() then sets len to the real size and the buffer is cut to
  // it.
  uLongf len = compressBound(static_cast<uLong>(rows.size()));
  std::string z(len, '\0');
  compress(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
  z.resize(len);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", "");
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // compiler reads it. Binary mode keeps line-end bytes unchanged.
  std::ofstream(file, std::ios::binary) << png;
}

}  // namespace

TEST(ArtCompiler, EmbedsPicturesRelativeToTheSource) {
  const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "art_test_pictures";
  std::filesystem::create_directories(dir);
  writePng(dir / "dot.png", 4, 2);
  {
    // Both bitmaps name the same file relative to this source; the first asks for a size of its
    // own, the second does not.
    std::ofstream(dir / "screen.xml") << R"(<bundle><main>
      <bitmap name="pic" file="dot.png" x="5" w="40" h="10"/>
      <bitmap name="again" file="dot.png"/>
    </main></bundle>)";
  }
  auto r = compileSourceFile(dir / "screen.xml", art_test::options());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.data.pictures.size(), 1u) << "one file, one picture";
  EXPECT_EQ(r.dependencies.size(), 2u) << "the source and the picture";
  auto b = Bundle::load(encodeBundle(r.data));
  ASSERT_TRUE(b) << b.error;
  auto main = b.bundle->createMain();
  auto pic = main->getChild<Bitmap>("pic");
  ASSERT_TRUE(pic && pic->bitmapData());
  EXPECT_EQ(pic->bitmapData()->width, 4);
  EXPECT_EQ(pic->bitmapData()->height, 2);
  // The picture keeps its 4 x 2 pixels and the requested size becomes a scale: 40 / 4 = 10 and 10
  // / 2 = 5.
  EXPECT_NEAR(pic->scaleX(), 10, 1e-9);
  EXPECT_NEAR(pic->scaleY(), 5, 1e-9);
  // The written bytes FF 80 00 come back below a full alpha byte, since the PNG had no alpha of
  // its own.
  EXPECT_EQ(pic->bitmapData()->at(0, 0), 0xFFFF8000u);
  std::filesystem::remove_all(dir);
}
