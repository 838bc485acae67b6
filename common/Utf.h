#pragma once
// UTF-8 and UTF-16 transcoding for hosts, the service and diagnostics.
// Ill-formed input (a lone surrogate, a broken UTF-8 sequence) becomes
// U+FFFD. Every reader of UTF-8 in the system reads it with
// ReadUtf8Sequence, so that all of them take the same bytes as one
// character and find the same bytes broken.
#include <cstddef>
#include <string>
#include <string_view>

namespace tvl {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One UTF-8 sequence as it is read.
struct Utf8Sequence {
  char32_t codePoint;  // U+FFFD unless the sequence is well-formed
  // Its bytes when well-formed; 0 when ill-formed; -1 when the bytes end
  // inside a sequence that more bytes may complete.
  int length;
};

// Reads the sequence at the start of bytes (available >= 1) as Unicode's
// table of well-formed byte sequences does: no overlong form, no
// surrogate, nothing above U+10FFFF. Reads no byte past available.
constexpr Utf8Sequence ReadUtf8Sequence(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return {lead, 1};
  // Three and four bytes in hand, the usual case for Indian scripts, are
  // checked at once: continuation bytes, and a code point in the range of
  // its length, which rules out what the second byte's range does below
  // (overlong forms, surrogates, anything above U+10FFFF).
  const auto continuation = [bytes](int i) { return bytes[i] ^ 0x80u; };  // 10xxxxxx: 00xxxxxx
  if (lead >= 0xF0 && lead <= 0xF4 && available >= 4) {
    if ((continuation(1) | continuation(2) | continuation(3)) & 0xC0) return {kReplacementCharacter, 0};
    const char32_t codePoint = (lead & 0x07u) << 18 | (bytes[1] & 0x3Fu) << 12 |
                               (bytes[2] & 0x3Fu) << 6 | (bytes[3] & 0x3Fu);
    if (codePoint < 0x10000 || codePoint > 0x10FFFF) return {kReplacementCharacter, 0};
    return {codePoint, 4};
  }
  if (lead >= 0xE0 && lead <= 0xEF && available >= 3) {
    if ((continuation(1) | continuation(2)) & 0xC0) return {kReplacementCharacter, 0};
    const char32_t codePoint = (lead & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
    if (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {kReplacementCharacter, 0};
    return {codePoint, 3};
  }
  int length = 0;
  char32_t codePoint = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {kReplacementCharacter, 0};
  }
  for (int i = 1; i < length; ++i) {
    if (static_cast<std::size_t>(i) >= available) return {kReplacementCharacter, -1};
    const unsigned char byte = bytes[i];
    const bool allowed = i == 1 ? byte >= low && byte <= high : (byte & 0xC0) == 0x80;
    if (!allowed) return {kReplacementCharacter, 0};
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  return {codePoint, length};
}

// The length of the well-formed sequence at the start of bytes, 0 when it
// is ill-formed, -1 when it may be complete once more bytes come.
constexpr int Utf8SequenceLength(const unsigned char* bytes, std::size_t available) {
  return ReadUtf8Sequence(bytes, available).length;
}

// How many bytes of an ill-formed sequence a reader that goes on past it
// takes as one U+FFFD: the lead byte and the continuation bytes after it,
// up to the length the lead byte announces.
constexpr std::size_t BrokenUtf8Length(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  const std::size_t announced = lead >= 0xC2 && lead <= 0xDF   ? 2
                                : lead >= 0xE0 && lead <= 0xEF ? 3
                                : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                               : 1;
  std::size_t length = 1;
  while (length < announced && length < available && (bytes[length] & 0xC0) == 0x80) ++length;
  return length;
}

// Decodes the UTF-8 sequence at text[i] and advances i past it (by at least
// one byte, and never past the text's end); a broken sequence gives U+FFFD.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data()) + i;
  const std::size_t available = text.size() - i;
  const Utf8Sequence sequence = ReadUtf8Sequence(bytes, available);
  if (sequence.length > 0) {
    i += static_cast<std::size_t>(sequence.length);
    return sequence.codePoint;
  }
  i += BrokenUtf8Length(bytes, available);
  return kReplacementCharacter;
}

std::string Utf16ToUtf8(std::u16string_view text);
// The same, appended to out.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// The same, appended to out.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view text);

}  // namespace tvl
