/*
 * Parses markup in three passes. The tokenizer cuts the string into text and tag candidates, the
 * pairing pass marks the tags that match up, and the run builder walks the tokens with one style
 * stack per tag kind. Tokens are views into the caller's string, so it must outlive the parse; the
 * finished runs hold their own copies of the text.
 */
#include "engine/text/RichText.h"

#include <charconv>

namespace eng {
namespace {

enum class TagKind { Color, Size };

struct Token {
  std::string_view text;  // the raw characters (a tag includes its brackets)
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Color;
  Color color;
  float size = 0.0f;
  bool paired = false;  // a matched open or close; unmatched tags are literal
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Recognises one tag body (between '<' and '>'); false when it is not markup.
bool ParseTag(std::string_view body, Token& t) {
  if (body == "/color") {
    t.closing = true;
    t.kind = TagKind::Color;
    return true;
  }
  if (body == "/size") {
    t.closing = true;
    t.kind = TagKind::Size;
    return true;
  }
  if (body.starts_with("color=")) {
    t.kind = TagKind::Color;
    // 6 is the length of "color=". On failure the token may be half filled, so the tokenizer
    // discards it.
    return ParseHexColor(body.substr(6), t.color);
  }
  if (body.starts_with("size=")) {
    const auto v = body.substr(5);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole value, so "24" gives 24 while "24px", "0" and "1001" are
    // refused and stay literal text.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > 1000) return false;
    t.kind = TagKind::Size;
    t.size = static_cast<float>(n);
    return true;
  }
  return false;
}

// Every character lands in exactly one token, in order. A rejected '<' does not move textStart, so
// it simply joins the text around it.
std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  size_t textStart = 0, i = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart) out.push_back({s.substr(textStart, end - textStart)});
  };
  while (i < s.size()) {
    if (s[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = s.find('>', i + 1);
    // A second '<' before the '>' means this one opens no tag.
    const size_t nextOpen = s.find('<', i + 1);
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;
      continue;
    }
    Token t;
    t.text = s.substr(i, close - i + 1);
    if (!ParseTag(s.substr(i + 1, close - i - 1), t)) {
      ++i;
      continue;
    }
    // The text before the tag goes out first to keep the tokens in source order.
    flushText(i);
    t.isTag = true;
    out.push_back(t);
    i = close + 1;
    textStart = i;
  }
  flushText(s.size());
  return out;
}

// Pairs each closing tag with the innermost open tag, when that is of its
// kind; every other tag stays literal.
void Pair(std::vector<Token>& tokens) {
  // Holds the indices of tags still open. With color, size, /color, /size in that order, /color
  // meets size on top and stays literal, /size then pairs with size, and color is left unpaired.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].paired = true;
      t.paired = true;
      open.pop_back();
    }
  }
}

}  // namespace

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
  // The fourth value stays 1 for the six-digit form, making it opaque.
  float v[4] = {1, 1, 1, 1};
  // Three pairs for 7 characters, four for 9. "#FF8000" gives 255/255, 128/255 and 0.
  for (size_t k = 0; k < (hex.size() - 1) / 2; ++k) {
    const int hi = HexDigit(hex[1 + 2 * k]), lo = HexDigit(hex[2 + 2 * k]);
    if (hi < 0 || lo < 0) return false;
    v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Written only once every digit has passed, so a failed parse leaves the caller's colour
  // untouched.
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

std::vector<RichRun> ParseRichText(std::string_view markup) {
  auto tokens = Tokenize(markup);
  Pair(tokens);
  std::vector<RichRun> runs;
  struct Style {
    bool hasColor = false;
    Color color;
    float size = 0.0f;
  };
  // Separate stacks let a size tag inside a colour tag keep the colour; within one kind the
  // innermost tag wins.
  std::vector<Style> colorStack, sizeStack;
  auto append = [&](std::string_view text) {
    RichRun r;
    if (!colorStack.empty()) {
      r.hasColor = true;
      r.color = colorStack.back().color;
    }
    if (!sizeStack.empty()) r.size = sizeStack.back().size;
    // Literal tags split text into several tokens; merging joins them again, so an unclosed
    // "a<size=20>b" comes out as one run.
    if (!runs.empty() && runs.back().hasColor == r.hasColor && runs.back().color == r.color &&
        runs.back().size == r.size) {
      runs.back().text.append(text);
      return;
    }
    r.text.assign(text);
    runs.push_back(std::move(r));
  };
  for (const Token& t : tokens) {
    if (!t.isTag || !t.paired) {
      append(t.text);
      continue;
    }
    auto& stack = t.kind == TagKind::Color ? colorStack : sizeStack;
    if (t.closing) {
      // The stack has an entry here, because a closing tag is paired only together with an earlier
      // opener of its kind.
      stack.pop_back();
    } else {
      Style s;
      s.hasColor = t.kind == TagKind::Color;
      s.color = t.color;
      s.size = t.size;
      stack.push_back(s);
    }
  }
  return runs;
}

std::vector<RichRun> PlainRuns(std::string_view text) {
  if (text.empty()) return {};
  RichRun r;
  r.text.assign(text);
  return {r};
}

std::string StripRichText(std::string_view markup) {
  std::string out;
  for (const auto& r : ParseRichText(markup)) out += r.text;
  return out;
}

}  // namespace eng
