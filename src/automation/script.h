// The scenario language: one command per line. A line whose first non-blank
// character is '#' is a comment; elsewhere " #" starts a trailing comment, except
// in the verbatim tail of `host NAME ARG` and `store-set KEY string VALUE`.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace fareway {

struct ScriptLine {
  int number = 0;             // 1-based line in the file
  std::string command;        // "click", "wait", ...
  std::vector<std::string> args;
  std::string tail;           // for host/store-set: the verbatim rest after the fixed words
  std::string text;           // the whole line as written
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
};

// Splits the script into command lines; does not judge the commands themselves.
ParsedScript ParseScript(std::istream& in);
ParsedScript ParseScript(const std::string& text);

}  // namespace fareway
