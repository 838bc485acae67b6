#pragma once
// UTF-8 and UTF-16 transcoding for hosts and diagnostics. Ill-formed input
// (a lone surrogate, a broken UTF-8 sequence) becomes U+FFFD.
#include <string>
#include <string_view>

namespace tvl {

std::string Utf16ToUtf8(std::u16string_view text);
// The same, appended to out.
void AppendUtf16AsUtf8(std::string& out, std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// The same, appended to out.
void AppendUtf8AsUtf16(std::u16string& out, std::string_view text);
// Decodes the UTF-8 sequence at text[i] and advances i past it (by at least
// one byte, and never past the text's end).
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

}  // namespace tvl
