/*
 * Turns scenario text into a list of commands, one per line that is neither blank nor a comment.
 * The first word of a line becomes the command, and that word decides how the rest is split and
 * whether a trailing comment is cut. Malformed lines are not reported: a short one simply yields
 * fewer arguments.
 */
#include "automation/script.h"

#include <sstream>

namespace fareway {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Splits off the first `count` words; the rest of the line stays as it is.
std::vector<std::string> Words(const std::string& s, size_t count, std::string* rest) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (words.size() < count) {
    // `pos` becomes npos once the text runs out, which leaves `rest` empty; otherwise it ends on
    // the blank after the last word taken.
    pos = s.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) break;
    const size_t end = s.find_first_of(" \t", pos);
    words.push_back(s.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    pos = end;
    if (end == std::string::npos) break;
  }
  if (rest) {
    *rest = pos == std::string::npos ? "" : s.substr(pos);
    // One separating blank goes and further ones belong to the tail: "host say  hi", with two
    // blanks, leaves " hi".
    if (!rest->empty() && (rest->front() == ' ' || rest->front() == '\t')) rest->erase(0, 1);
  }
  return words;
}

// A '#' inside a word is kept: "a#b" stays whole, while "a #b" becomes "a ", so callers trim the
// result.
std::string StripComment(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
  return s;
}

}  // namespace

ParsedScript ParseScript(std::istream& in) {
  ParsedScript script;
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string trimmed = Trim(raw);
    if (trimmed.empty() || trimmed.front() == '#') continue;

    ScriptLine line;
    line.number = number;
    line.text = trimmed;
    std::string rest;
    const auto head = Words(trimmed, 1, &rest);
    // `trimmed` is not empty here, so there is a first word.
    line.command = head.front();
    if (line.command == "host") {
      // host NAME [ARG]: ARG is the rest of the line, verbatim.
      line.args = Words(rest, 1, &line.tail);
    } else if (line.command == "store-set") {
      // store-set KEY TYPE VALUE: a string VALUE is the rest of the line, verbatim.
      line.args = Words(rest, 2, &line.tail);
      if (!(line.args.size() == 2 && line.args[1] == "string")) line.tail = Trim(StripComment(line.tail));
    } else {
      std::string tail;
      line.args = Words(Trim(StripComment(rest)), 64, &tail);
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

ParsedScript ParseScript(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in);
}

}  // namespace fareway
