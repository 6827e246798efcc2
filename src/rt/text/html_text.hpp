#pragma once
// The small HTML subset that text fields take as htmlText: <br>, <b>, <i>, <u>,
// <font color="#rrggbb" size="n|+n|-n" face="...">, <p align="left|center|right|justify">, and the
// entities &lt; &gt; &amp; &quot; &apos; &nbsp; and &#n; / &#xh;. Every other tag is dropped with
// its content kept; nothing is ever loaded.
#include <string>
#include <string_view>
#include <vector>

#include "rt/text/text_format.hpp"

namespace rt {

// Runs in document order; paragraphs and <br> become "\n". Adjacent runs of equal format merge.
std::vector<TextRun> parseHtmlText(std::string_view html, const TextFormat& base);
// The plain text of runs (what a field's text reads after htmlText was set).
std::string plainText(const std::vector<TextRun>& runs);

}  // namespace rt
