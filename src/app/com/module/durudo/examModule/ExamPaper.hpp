#pragma once
// The paper XML, read and checked against the paper's art before an exam starts. A paper comes
// from the remote root, so it is outside data: a paper that is malformed, has an unknown number,
// a `destIndex` out of range, an `isDest` other than 0 or 1, scores that do not add up to 100,
// or names an instance either copy lacks, is refused with the reason.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace rt {
class DisplayObjectContainer;
}

struct ExamPaper {
  struct Blank {
    std::string id, answer;
  };
  struct Row {
    std::string revoke, left, right;
  };
  struct Choice {
    std::string id;
    int itmeNum = 0, destIndex = 0;
  };
  struct Drag {
    std::string id;
    bool isDest = false;
  };
  struct DragGroup {
    std::string box;
    std::vector<Drag> objects;
  };
  struct Topic {
    char type = 'A';
    std::string id;
    int scores = 0;
    std::vector<Blank> blanks;                 // A
    std::vector<std::vector<Row>> groups;      // B
    std::vector<Choice> choices;               // C
    std::vector<DragGroup> drags;              // D
  };
  std::vector<Topic> topics;

  // Instance names of a topic's parts, as the art names them.
  static std::string name(const Topic& t, const std::string& id) { return std::string(1, t.type) + t.id + "_" + id; }
  static std::string option(const Topic& t, const Choice& c, int k) {
    return name(t, c.id) + "_" + std::to_string(k) + "_" + std::to_string(c.itmeNum);
  }
  // Every instance name the paper needs in each copy.
  std::vector<std::string> instanceNames() const;

  // The paper, or the reason it is refused (in `error`).
  static std::optional<ExamPaper> read(const pugi::xml_document& xml, std::string* error = nullptr);
  static std::optional<ExamPaper> parse(const std::string& text, std::string* error = nullptr);
  // The first instance name missing from `copy`, if any.
  std::optional<std::string> missingIn(const rt::DisplayObjectContainer& copy) const;
};
