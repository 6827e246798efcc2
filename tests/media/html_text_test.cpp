// The HTML subset of text fields.
#include <gtest/gtest.h>

#include "rt/text/html_text.hpp"

namespace {

// Checks how markup becomes a list of runs, each a piece of text with its own format.
// parseHtmlText starts from a base format, which opening tags alter and closing tags restore, and
// plainText joins the texts of the runs. The first test looks at the joined text alone, the second
// at the format of every run.
TEST(HtmlText, PlainTextOfTheSubset) {
  struct Case { const char* html; const char* text; };
  // A paragraph breaks the line between pieces of text and not at the very end: x<p>y</p>z breaks
  // twice, while a closing </p> with nothing after it adds no break.
  for (Case c : {
           Case{"a<br>b<BR/>c<br />d", "a\nb\nc\nd"},
           Case{"<p align=\"center\">一</p><p>二</p>", "一\n二"},
           Case{"x<p>y</p>z", "x\ny\nz"},
           Case{"&lt;b&gt; &amp; &quot;q&quot; &apos;&#65;&#x4e2d;", "<b> & \"q\" 'A中"},
           Case{"a&nbsp;b", "a\u00A0b"},
           Case{"&foo; &amp &#xZZ;", "&foo; &amp &#xZZ;"},  // unknown or broken entities stay as written
           Case{"1 < 2 > 0", "1 < 2 > 0"},
           Case{"<img src='http://host/x.png'>a<a href=\"http://host\">b</a><script>c</script>", "abc"},
           Case{"<textformat leading='2'><li>x</li></textformat>", "x"},
           Case{"tail<b", "tail"},
           Case{"", ""},
       }) {
    EXPECT_EQ(rt::plainText(rt::parseHtmlText(c.html, {})), c.text) << c.html;
  }
}

TEST(HtmlText, FormatsNestAndClose) {
  rt::TextFormat base;
  base.size = 30;
  base.font = "_sans";
  const auto runs = rt::parseHtmlText(
      "<font color=\"#FF0000\" size=\"20\" face=\"黑体\">红<b>粗</b></font><font size='+4'>大</font>"
      "<p align=right><i><u>右</u></i></p>",
      base);
  // The fourth run is the line break made by the paragraph; the other four carry the text.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "红");
  EXPECT_EQ(runs[0].format.color, 0xFF0000u);
  EXPECT_EQ(runs[0].format.size, 20);
  EXPECT_EQ(runs[0].format.font, "黑体");
  EXPECT_FALSE(runs[0].format.bold);
  EXPECT_EQ(runs[1].text, "粗");
  EXPECT_TRUE(runs[1].format.bold);
  // The nested tag adds bold and keeps the colour of the font tag around it.
  EXPECT_EQ(runs[1].format.color, 0xFF0000u);
  EXPECT_EQ(runs[2].text, "大");
  // A signed size is relative to the format in force. The first font tag is closed by now, so +4
  // applies to the base size of 30 and not to 20.
  EXPECT_EQ(runs[2].format.size, 34);
  EXPECT_EQ(runs[2].format.color, base.color);
  EXPECT_EQ(runs[2].format.font, "_sans");
  EXPECT_EQ(runs[3].text, "\n");
  EXPECT_EQ(runs[4].text, "右");
  EXPECT_EQ(runs[4].format.align, rt::TextAlign::Right);
  EXPECT_TRUE(runs[4].format.italic && runs[4].format.underline);
  // Bad attribute values leave the format as it was.
  const auto bad = rt::parseHtmlText("<font color='red' size='x'>a</font>", base);
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].format, base);
}

}  // namespace
