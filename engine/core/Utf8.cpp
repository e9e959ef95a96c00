/*
 * Decodes, encodes and escapes UTF-8 without keeping state between calls. Printable walks its text
 * with Next and uses the distance the index moved to copy or escape the bytes of that step. Encode
 * goes the other way and does not depend on the other two.
 */
#include "engine/core/Utf8.h"

namespace eng::utf8 {

// i must be below text.size() on entry. On false, code holds the raw byte.
bool Next(const std::string& text, size_t& i, uint32_t& code) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    code = c;
    ++i;
    return true;
  }
  // Lead bytes C0, C1 and F5 upwards get length 0: they could only begin overlong forms or codes
  // above 0x10FFFF.
  const size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  bool ok = len > 0 && i + len <= text.size();
  // The mask strips the length bits from the lead byte. E2 82 AC has len 3 and mask 0x0F, so v
  // goes 0x2, 0x82, 0x20AC.
  uint32_t v = ok ? c & (0x7F >> len) : 0;
  for (size_t k = 1; ok && k < len; ++k) {
    const auto n = static_cast<unsigned char>(text[i + k]);
    ok = (n & 0xC0) == 0x80;
    v = (v << 6) | (n & 0x3F);
  }
  // Two-byte forms need no range check, as the lowest lead, C2, already gives at least 0x80.
  ok = ok && !(len == 3 && (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF))) && !(len == 4 && (v < 0x10000 || v > 0x10FFFF));
  if (!ok) {
    code = c;
    ++i;
    return false;
  }
  code = v;
  i += len;
  return true;
}

std::string Printable(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    uint32_t code = 0;
    const bool ok = Next(text, i, code);
    if (ok && code >= 0x20 && code != 0x7F && !(code >= 0x80 && code <= 0x9F)) {
      out.append(text, start, i - start);
    } else if (ok && code < 0x80) {
      escape(static_cast<unsigned char>(code));
    } else {
      // A C1 control or a stray byte: every byte of it by its value.
      for (size_t k = start; k < i; ++k) escape(static_cast<unsigned char>(text[k]));
    }
  }
  return out;
}

std::string Encode(uint32_t code) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace eng::utf8
