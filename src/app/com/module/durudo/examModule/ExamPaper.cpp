/*
 * Turns paper XML into topics of blanks, connecting rows, choices and drag boxes, and rejects data
 * that marking could not work with. `parse` loads text and passes it to `read`, which checks topic
 * by topic and then the sum of the scores. The names a paper expects in its art come from
 * `instanceNames`, and `missingIn` tests them against a copy as a separate step, after reading.
 */
#include "com/module/durudo/examModule/ExamPaper.hpp"

#include <charconv>
#include <cstring>

#include "rt/display/display_object.hpp"

namespace {
constexpr int kFullMarks = 100;

// The entire attribute has to be a number: "12" passes, while "12a", " 12", "+12", an empty or
// absent value and one too large for an int give none. "-1" passes, so callers check the range
// themselves.
std::optional<int> whole(const pugi::xml_node& n, const char* attr) {
  const char* s = n.attribute(attr).value();
  int v = 0;
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, v);
  if (ec != std::errc() || p != end || s == end) return std::nullopt;
  return v;
}

// Returns false so that a check in `readTopic` can report its reason and leave in one statement.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Expects `t.type` to be set, as it decides which child elements are read. `parts` counts what the
// topic's scores are shared over; refusing zero here is what lets the exam divide by these counts.
bool readTopic(const pugi::xml_node& node, ExamPaper::Topic& t, std::string* error) {
  t.id = node.attribute("id").value();
  auto scores = whole(node, "scores");
  if (t.id.empty() || !scores || *scores < 0) return fail(error, "topic without an id or whole scores");
  t.scores = *scores;
  std::size_t parts = 0;
  switch (t.type) {
    case 'A':
      for (auto n : node.children("Text")) t.blanks.push_back({n.attribute("id").value(), n.attribute("answer").value()});
      parts = t.blanks.size();
      break;
    case 'B':
      for (auto g : node.children("Group")) {
        std::vector<ExamPaper::Row> rows;
        for (auto o : g.children("Object"))
          rows.push_back({o.attribute("id1").value(), o.attribute("id2").value(), o.attribute("id3").value()});
        // Rows are counted over all groups, because a row, not a group, earns a share.
        parts += rows.size();
        t.groups.push_back(std::move(rows));
      }
      break;
    case 'C':
      for (auto g : node.children("Group")) {
        auto n = whole(g, "itmeNum"), d = whole(g, "destIndex");
        if (!n || !d || *n < 1 || *n > 26) return fail(error, "choice group without a sound itmeNum");
        // The index counts from 0: with itmeNum 4, 0 to 3 are accepted.
        if (*d < 0 || *d >= *n) return fail(error, "destIndex out of range");
        t.choices.push_back({g.attribute("id").value(), *n, *d});
      }
      parts = t.choices.size();
      break;
    case 'D':
      for (auto g : node.children("Group")) {
        ExamPaper::DragGroup dg{g.attribute("destBoxID").value(), {}};
        for (auto o : g.children("DragObject")) {
          auto dest = whole(o, "isDest");
          if (!dest || (*dest != 0 && *dest != 1)) return fail(error, "isDest other than 0 or 1");
          dg.objects.push_back({o.attribute("id").value(), *dest == 1});
        }
        t.drags.push_back(std::move(dg));
      }
      parts = t.drags.size();
      break;
    default:
      break;
  }
  if (parts == 0) return fail(error, "topic with nothing to answer");
  return true;
}
}  // namespace

std::optional<ExamPaper> ExamPaper::read(const pugi::xml_document& xml, std::string* error) {
  ExamPaper paper;
  int total = 0;
  for (auto node : xml.document_element().children("Topic")) {
    const std::string type = node.attribute("type").value();
    if (type != "A" && type != "B" && type != "C" && type != "D") continue;  // unknown kinds are skipped
    Topic t;
    t.type = type[0];
    if (!readTopic(node, t, error)) return std::nullopt;
    total += t.scores;
    // Scores are not negative, so a sum above 100 cannot come back down. Topics of 60 and 50 stop
    // here at 110 and are refused below.
    if (total > kFullMarks) break;
    paper.topics.push_back(std::move(t));
  }
  // Topics of a skipped kind add nothing, so the known ones must reach 100 by themselves.
  if (total != kFullMarks) {
    fail(error, "scores add up to " + std::to_string(total) + ", not 100");
    return std::nullopt;
  }
  return paper;
}

// The topics hold their own strings, so the result outlives the local document.
std::optional<ExamPaper> ExamPaper::parse(const std::string& text, std::string* error) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) {
    fail(error, "not XML");
    return std::nullopt;
  }
  return read(doc, error);
}

// Topic "3" of type A with blank "2" gives "A3_2"; option 0 of 4 in choice group "2" of a type C
// topic "3" gives "C3_2_0_4".
std::vector<std::string> ExamPaper::instanceNames() const {
  std::vector<std::string> out;
  for (auto& t : topics) {
    for (auto& b : t.blanks) out.push_back(name(t, b.id));
    for (auto& g : t.groups)
      for (auto& r : g) {
        out.push_back(name(t, r.revoke));
        out.push_back(name(t, r.left));
        out.push_back(name(t, r.right));
      }
    for (auto& c : t.choices) {
      out.push_back(name(t, c.id));
      for (int k = 0; k < c.itmeNum; ++k) out.push_back(option(t, c, k));
    }
    for (auto& d : t.drags) {
      out.push_back(name(t, d.box));
      for (auto& o : d.objects) out.push_back(name(t, o.id));
    }
  }
  return out;
}

std::optional<std::string> ExamPaper::missingIn(const rt::DisplayObjectContainer& copy) const {
  for (auto& n : instanceNames())
    if (!copy.getChildByName(n)) return n;
  return std::nullopt;
}
