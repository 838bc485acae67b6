/*
 * Converts between UTF-8 and UTF-16 in one pass each: the output is sized for the worst case up
 * front, written through a raw pointer, then cut back to what was written. Ill-formed input
 * becomes U+FFFD, and UTF-8 is read through the header's ReadUtf8Sequence and BrokenUtf8Length, so
 * this decoder splits bytes the same way as every other UTF-8 reader.
 */
#include "common/Utf.h"

#include "common/ScriptClass.h"

namespace tvl {
namespace {

// Writes a code point as UTF-8 at p; returns the position after it.
char* PutUtf8(char* p, char32_t cp) {
  // The code point's range picks the byte count; U+0905 (0x905) is at least 0x800 and below
  // 0x10000, so it takes three bytes: E0 A4 85.
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  AppendUtf16AsUtf8(out, text);
  return out;
}

void AppendUtf16AsUtf8(std::string& out, std::u16string_view text) {
  // No unit takes more than three bytes; a pair takes four for two units.
  const std::size_t start = out.size();
  out.resize(start + text.size() * 3);
  char* p = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      *p++ = static_cast<char>(unit);
    } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      p = PutUtf8(p, SurrogatesToCodePoint(unit, text[i + 1]));
      ++i;
    } else {
      // A low surrogate alone, or a high one not followed by a low, is written as U+FFFD in three
      // bytes.
      p = PutUtf8(p, IsSurrogate(unit) ? kReplacementCharacter : unit);
    }
  }
  // Cuts the worst-case size back to the bytes actually written.
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  AppendUtf8AsUtf16(out, text);
  return out;
}

void AppendUtf8AsUtf16(std::u16string& out, std::string_view text) {
  // No byte gives more than one unit: a four-byte sequence gives two.
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char16_t* units = out.data() + start;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (bytes[i] < 0x80) {
      *units++ = bytes[i++];
      continue;
    }
    const Utf8Sequence sequence = ReadUtf8Sequence(bytes + i, text.size() - i);
    if (sequence.length > 0) {
      units += CodePointToUtf16(sequence.codePoint, units);
      i += static_cast<std::size_t>(sequence.length);
    } else {
      *units++ = static_cast<char16_t>(kReplacementCharacter);
      // A broken or cut-off sequence gives one U+FFFD for all its bytes: E0 A4 at the end of the
      // text reads as length -1, BrokenUtf8Length takes both bytes, and i moves by at least one,
      // so the loop always ends.
      i += BrokenUtf8Length(bytes + i, text.size() - i);
    }
  }
  out.resize(static_cast<std::size_t>(units - out.data()));
}

}  // namespace tvl
