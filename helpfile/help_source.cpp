/*
 * Parses the help source one line at a time: trimmed lines that start with # are skipped, @ lines
 * are directives, and any other line is a paragraph of the open topic. A topic is collected in
 * topic_ and pushed when the next @topic or @book, or the end of the text, closes it. Every error
 * is a HelpSourceError naming the line.
 */
#include "help_source.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

HelpSourceError::HelpSourceError(int line, const std::string& problem)
    : std::runtime_error("line " + std::to_string(line) + ": " + problem) {}

namespace {

bool IsContextNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // Carriage returns are trimmed too, since getline leaves the one of each CRLF line ending.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The help file is read as Windows-1252 text; anything but printable ASCII is refused rather
// than shown as something else.
void CheckPrintable(int line, const std::string& text) {
  for (const char c : text) {
    // Bytes from 0x80 up fail whichever signedness char has: negative when signed, above 0x7E when
    // not. Tabs inside a line fail too.
    if (c < 0x20 || c > 0x7E) throw HelpSourceError(line, "holds a character that is not printable ASCII");
  }
}

uint32_t ContextNumber(int line, const std::string& word) {
  char* end = nullptr;
  // Base 0 reads 1200 as decimal and 0x21001 as hex (135169); an overflowing value comes back as
  // the largest one and fails the range test.
  const unsigned long long value = std::strtoull(word.c_str(), &end, 0);
  if (word.empty() || word[0] == '-' || *end != '\0' || value == 0 || value > 0x7FFFFFFF)
    throw HelpSourceError(line, "\"" + word + "\" is not a context number");
  return uint32_t(value);
}

class SourceReader {
 public:
  HelpDocument Read(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
      ++line_;
      const std::string content = Trimmed(raw);
      // Comment lines are skipped before the printable check, so they may hold any bytes; every
      // line still counts toward line_.
      if (!content.empty() && content[0] == '#') continue;
      CheckPrintable(line_, content);
      if (content.empty()) continue;
      if (content[0] == '@') {
        Directive(content);
      } else {
        Text(content);
      }
    }
    EndTopic();
    if (document_.title.empty()) throw HelpSourceError(line_, "the file has no @file-title");
    if (document_.topics.empty()) throw HelpSourceError(line_, "the file has no @topic");
    return document_;
  }

 private:
  void Directive(const std::string& content) {
    const size_t blank = content.find(' ');
    const std::string word = content.substr(0, blank);
    // rest is empty when the directive has no argument; @file-title, @book, @title and @commands
    // then fall through to the error.
    const std::string rest = blank == std::string::npos ? "" : Trimmed(content.substr(blank));
    if (word == "@file-title" && !rest.empty()) {
      document_.title = rest;
    } else if (word == "@book" && !rest.empty()) {
      EndTopic();
      book_ = rest;
    } else if (word == "@topic") {
      EndTopic();
      StartTopic(rest);
    } else if (word == "@title" && !rest.empty() && inTopic_) {
      topic_.title = rest;
    } else if (word == "@commands" && !rest.empty() && inTopic_) {
      std::istringstream in(rest);
      // The sum, 98469 for 32933, shares the number set with plain topic numbers; a clash is
      // reported with the command's own number.
      for (std::string number; in >> number;) AddContextNumber(kCommandContextBase + ContextNumber(line_, number), number);
    } else {
      throw HelpSourceError(line_, "\"" + content + "\" is not a directive here");
    }
  }

  void StartTopic(const std::string& words) {
    std::istringstream in(words);
    std::string word;
    in >> topic_.name;
    if (topic_.name.empty()) throw HelpSourceError(line_, "@topic needs a context name");
    for (const char c : topic_.name) {
      if (!IsContextNameCharacter(c)) throw HelpSourceError(line_, "\"" + topic_.name + "\" is not a context name");
    }
    std::string folded = topic_.name;  // WinHelp finds names without regard to case
    for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!names_.insert(folded).second) throw HelpSourceError(line_, "topic \"" + topic_.name + "\" twice");
    while (in >> word) AddContextNumber(ContextNumber(line_, word), word);
    // The book is inherited from the last @book, which stays in force until the next one.
    topic_.book = book_;
    topicLine_ = line_;
    inTopic_ = true;
  }

  void AddContextNumber(uint32_t number, const std::string& word) {
    if (!numbers_.insert(number).second) throw HelpSourceError(line_, "context number " + word + " twice");
    topic_.contextNumbers.push_back(number);
  }

  void Text(const std::string& content) {
    if (!inTopic_) throw HelpSourceError(line_, "text before the first @topic");
    topic_.paragraphs.push_back(content);
  }

  void EndTopic() {
    if (!inTopic_) return;
    // Reported at the @topic line, since the title can be missing anywhere in the topic.
    if (topic_.title.empty()) throw HelpSourceError(topicLine_, "topic \"" + topic_.name + "\" has no @title");
    document_.topics.push_back(topic_);
    topic_ = HelpTopic();
    inTopic_ = false;
  }

  HelpDocument document_;
  HelpTopic topic_;
  std::string book_;
  std::set<std::string> names_;
  std::set<uint32_t> numbers_;
  bool inTopic_ = false;
  int line_ = 0;
  int topicLine_ = 0;
};

}  // namespace

HelpDocument ParseHelpSource(const std::string& text) { return SourceReader().Read(text); }
