#include "engine/formats/TvlCode_Braille.h"

#include <algorithm>
#include <cstring>

#include "engine/tables/BrailleTable.h"
#include "platform/ansi_case.h"

namespace tvl {
namespace {

constexpr TvlUnit kHalantCell = '@';
constexpr TvlUnit kNumberSignCell = '#';
constexpr TvlUnit kSubscriptCell = ';';
constexpr TvlUnit kSuperscriptCell = '^';
constexpr TvlUnit kOpeningQuoteCell = '8';
constexpr TvlUnit kClosingQuoteCell = '0';
constexpr TvlUnit kDoubleQuote = kQuotationMark;
constexpr TvlUnit kHyphenMinus = kHyphen;

constexpr bool IsDigit(TvlUnit unit) { return unit >= kDigitZero && unit <= kDigitNine; }

// The blank, tab, carriage return and line feed end a word and are written
// as its last unit.
constexpr bool IsWordSeparator(TvlUnit unit) {
  return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

// Signs that may stand inside a number without ending it.
constexpr bool KeepsNumber(TvlUnit unit) {
  switch (unit) {
    case kApostrophe: case kAsterisk: case kPlusSign: case kComma: case kHyphen: case kFullStop:
    case kSlash: case kColon: case kBackslash:
      return true;
    default: return false;
  }
}

bool IsTrue(const PropertyMap& properties, const char* key) {
  const auto found = properties.find(key);
  return found != properties.end() && platform::EqualNoCase1252(found->second, "TRUE");
}

// A run of control units copied unchanged; it ends with the word, right
// after a separator.
TokenStep CopyControlsOfWord(const TvlUnit* text, TvlUnit* token) {
  int i = 0;
  while (i < TVL_MAX_CONTROL_RUN && text[i] != 0 && text[i] < TVL_FIRST_PRINTABLE) {
    token[i] = text[i];
    if (IsWordSeparator(text[i++])) break;
  }
  token[i] = 0;
  return {i, i};
}

int AppendRecord(TvlUnit* token, const s_Byte2ByteConv& record) {
  return AppendToToken(token, record.value, record.valueLen);
}

}  // namespace

void TvlCode_Braille::InitTable() {
  FillBrailleRows(m_vowels, m_consonants, m_signs, m_nemeth, m_number);
  KeepLetterCells();
}

// What WriteToken and WriteSyllable find in the tables for a letter, kept
// where no longer key can match: the letter alone, and the unit after a
// consonant.
void TvlCode_Braille::KeepLetterCells() {
  m_letterCells.fill({});
  m_followers.fill({});
  const auto keep = [](TvlUnit* cells, std::uint8_t& length, const s_Byte2ByteConv& record) {
    if (record.valueLen > 6) return false;
    std::copy_n(record.value, record.valueLen, cells);
    length = static_cast<std::uint8_t>(record.valueLen);
    return true;
  };
  std::array<bool, 256> secondOfLonger{};
  for (const s_Byte2ByteConv& record : m_consonants.m_forward)
    if (record.keyLen > 1) secondOfLonger[record.key[1]] = true;
  // Signs that a longer sign key, or any key of the signs in a number,
  // begins with.
  std::array<bool, 256> leadsOtherSign{};
  for (const s_Byte2ByteConv& record : m_signs.m_forward)
    if (record.keyLen > 1) leadsOtherSign[record.key[0]] = true;
  for (const s_Byte2ByteConv& record : m_number.m_forward)
    if (record.keyLen > 0) leadsOtherSign[record.key[0]] = true;
  for (int unit = 1; unit < 256; ++unit) {
    const TvlUnit alone[] = {static_cast<TvlUnit>(unit), 0};
    const s_Byte2ByteConv* consonant = m_consonants.m_forward.Find(alone);
    const s_Byte2ByteConv* vowel = m_vowels.m_forward.Find(alone);
    LetterCells& letter = m_letterCells[static_cast<std::size_t>(unit)];
    if (IsTvlLetter(unit) && consonant && keep(letter.cells, letter.length, *consonant))
      letter.kind = LetterCells::kConsonant;
    else if (IsTvlLetter(unit) && !consonant && vowel && keep(letter.cells, letter.length, *vowel))
      letter.kind = LetterCells::kVowel;
    const s_Byte2ByteConv* sign = IsTvlLetter(unit) ? nullptr : m_signs.m_forward.Find(alone);
    if (sign && !leadsOtherSign[static_cast<std::size_t>(unit)] && !IsDigit(static_cast<TvlUnit>(unit)) &&
        !KeepsNumber(static_cast<TvlUnit>(unit)) &&
        unit != kHyphenMinus && unit != kDoubleQuote && keep(letter.cells, letter.length, *sign))
      letter.kind = LetterCells::kSign;
    Follower& follower = m_followers[static_cast<std::size_t>(unit)];
    follower.halant = !IsTvlVowel(unit);
    follower.consumed = follower.halant ? 1 : 2;
    follower.inherent = unit == kA;
    follower.ask = secondOfLonger[static_cast<std::size_t>(unit)] ||
                   (!follower.halant && !(vowel && keep(follower.cells, follower.length, *vowel)));
    m_keepsInherent[static_cast<std::size_t>(unit)] =
        IsTvlVowel(unit) || unit == kZwj || unit == kZwnj;
  }
  // A consonant at the end of the text is dead.
  m_followers[0] = {false, true, false, 1, 0, {}};
}

void TvlCode_Braille::BeginConversion(const PropertyMap& properties) {
  m_options = 0;
  if (IsTrue(properties, TVL_KEY_BRL_NEMETH)) m_options |= BRL_OPT_NEMETH;
  if (IsTrue(properties, TVL_KEY_BRL_SUBSCRIPT)) m_options |= BRL_OPT_SUBSCRIPT;
  if (IsTrue(properties, TVL_KEY_BRL_SUPERSCRIPT)) m_options |= BRL_OPT_SUPERSCRIPT;
  m_quoteOpen = false;
  m_inWord = false;
}

int TvlCode_Braille::FromTvlCode(const PropertyMap& properties, const TvlUnit* text, char* out,
                                 int outSize) {
  BeginConversion(properties);
  const int consumed = Write(text, -1, out, outSize);
  if (!out || outSize < 1 || (text && text[consumed] != 0)) return consumed;
  const int length = static_cast<int>(std::strlen(out));
  FinishText(out + length, outSize - length);
  return consumed;
}

bool TvlCode_Braille::StartWord(TvlUnit* out, int* written, int outSize) {
  TvlUnit prefix = 0;
  if (m_options & BRL_OPT_SUBSCRIPT)
    prefix = kSubscriptCell;
  else if (m_options & BRL_OPT_SUPERSCRIPT)
    prefix = kSuperscriptCell;
  if (prefix) {
    if (*written + 2 > outSize) return false;
    out[(*written)++] = prefix;
    out[*written] = 0;
  }
  m_numberSign = false;
  m_digitRun = false;
  m_afterMinus = false;
  m_inWord = true;
  return true;
}

int TvlCode_Braille::Write(const TvlUnit* code, int length, void* out, int outSize) {
  return WriteRun(code, code && out && outSize >= 1 ? ClampLength(code, length) : 0, out, outSize);
}

int TvlCode_Braille::WriteRun(const TvlUnit* code, int n, void* output, int outSize) {
  auto* out = static_cast<TvlUnit*>(output);
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!code) return 0;
  if (code[n] != 0) {
    // The rules look past a unit; they must not see what the length cuts.
    m_bounded.assign(reinterpret_cast<const char*>(code), static_cast<std::size_t>(n));
    code = reinterpret_cast<const TvlUnit*>(m_bounded.c_str());
  }
  TvlUnit token[kTokenSize];
  const auto writeToken = [this](const TvlUnit* at, TvlUnit* tok) { return WriteToken(at, tok); };
  const auto endsWord = [code](int position) { return IsWordSeparator(code[position - 1]); };
  int consumed = 0;
  int written = 0;
  while (consumed < n) {
    // A word, its prefix included, is written whole or not at all.
    const int wordStart = written;
    if (!m_inWord && !StartWord(out, &written, outSize)) return consumed;
    int position = consumed;
    const bool ended = WriteWordWhileRoom(code, n, position, out, outSize, written);
    if (!ended && !ContinueTokenRun(code, n, position, out, outSize, written, token, writeToken, endsWord)) {
      out[wordStart] = 0;
      return consumed;
    }
    consumed = position;
    if (endsWord(consumed)) m_inWord = false;
  }
  return consumed;
}

int TvlCode_Braille::FinishText(void* output, int outSize) {
  auto* out = static_cast<TvlUnit*>(output);
  if (m_inWord || !out || outSize < 1) return 0;
  int written = 0;
  StartWord(out, &written, outSize);
  return written;
}

bool TvlCode_Braille::WriteWordWhileRoom(const TvlUnit* code, int n, int& position, TvlUnit* out,
                                         int outSize, int& written) {
  int at = position;
  int length = written;
  bool ended = false;
  // Nemeth has cells of its own for some signs.
  const bool signsKept = !(m_options & BRL_OPT_NEMETH);
  while (at < n && outSize - length > kTokenSize) {
    TokenStep step = WriteKeptToken(code + at, out + length, signsKept);
    if (step.consumed == 0) step = WriteToken(code + at, out + length);
    length += step.length;
    at += step.consumed < 1 ? 1 : step.consumed;
    if (IsWordSeparator(code[at - 1])) {
      ended = true;
      break;
    }
  }
  out[length] = 0;
  position = at;
  written = length;
  return ended;
}

// Cells are copied in fixed blocks of 8 and cut by the lengths; the token
// needs room for a halant, two blocks and their terminator.
inline TokenStep TvlCode_Braille::WriteKeptToken(const TvlUnit* text, TvlUnit* token, bool signsKept) {
  const LetterCells& letter = m_letterCells[text[0]];
  if (letter.kind == LetterCells::kVowel || (letter.kind == LetterCells::kSign && signsKept)) {
    if (letter.kind == LetterCells::kSign) {
      // What WriteSign does to the state for such a sign.
      m_digitRun = m_digitRun && IsDigit(text[1]);
      m_numberSign = false;
      m_afterMinus = false;
    }
    std::memcpy(token, letter.cells, sizeof letter.cells);
    token[letter.length] = 0;
    return {1, letter.length};
  }
  if (letter.kind != LetterCells::kConsonant) return {0, 0};
  const Follower& follower = m_followers[text[1]];
  if (follower.ask) return {0, 0};
  // The halant is written whatever follows and kept where the consonant
  // is dead: no branch depends on it.
  token[0] = kHalantCell;
  std::memcpy(token + follower.halant, letter.cells, sizeof letter.cells);
  int length = follower.halant + letter.length;
  std::memcpy(token + length, follower.cells, sizeof follower.cells);
  // text[2] lies within the text: the unit before it is a vowel, or the
  // read is of text[1] again.
  const bool silent = follower.inherent && !m_keepsInherent[text[follower.consumed]];
  length += silent ? 0 : follower.length;
  token[length] = 0;
  return {follower.consumed, length};
}

inline TokenStep TvlCode_Braille::WriteToken(const TvlUnit* text, TvlUnit* token) {
  if (IsTvlLetter(text[0])) {
    if (const s_Byte2ByteConv* consonant = m_consonants.m_forward.Find(text))
      return WriteSyllable(*consonant, text, token);
    if (const s_Byte2ByteConv* vowel = m_vowels.m_forward.Find(text))
      return {vowel->keyLen, AppendRecord(token, *vowel)};
  }
  return WriteSign(text, token);
}

TokenStep TvlCode_Braille::WriteSyllable(const s_Byte2ByteConv& consonant, const TvlUnit* text,
                                         TvlUnit* token) const {
  const int n = consonant.keyLen;
  const TvlUnit next = text[n];
  if (!IsTvlVowel(next)) {
    // A dead consonant: the halant stands before it.
    token[0] = kHalantCell;
    return {n, 1 + AppendRecord(token + 1, consonant)};
  }
  const int length = AppendRecord(token, consonant);
  const TvlUnit after = text[n + 1];
  // The inherent vowel is silent, unless a vowel or a joiner follows it.
  if (next == kA && !IsTvlVowel(after) && after != kZwj && after != kZwnj)
    return {n + 1, length};
  const s_Byte2ByteConv* vowel = m_vowels.m_forward.Find(text + n);
  if (!vowel) return {n, length};
  return {n + vowel->keyLen, length + AppendRecord(token + length, *vowel)};
}

TokenStep TvlCode_Braille::WriteSign(const TvlUnit* text, TvlUnit* token) {
  m_digitRun = IsDigit(text[0]) || (m_digitRun && IsDigit(text[1]));
  if (m_digitRun) {
    if (const s_Byte2ByteConv* point = m_number.m_forward.Find(text))
      return {point->keyLen, AppendRecord(token, *point)};
  }
  const s_Byte2ByteConv* sign = nullptr;
  if (m_options & BRL_OPT_NEMETH) sign = m_nemeth.m_forward.Find(text);
  if (!sign) sign = m_signs.m_forward.Find(text);
  if (!sign) {
    token[0] = 0;
    if (text[0] >= TVL_FIRST_PRINTABLE) return {1, 0};  // no cell: dropped
    return CopyControlsOfWord(text, token);
  }
  const TvlUnit key = sign->key[0];
  int length = 0;
  if (IsDigit(key)) {
    const bool prefixed = (m_options & (BRL_OPT_SUBSCRIPT | BRL_OPT_SUPERSCRIPT)) != 0;
    if (!m_numberSign && !prefixed) {
      token[length++] = kNumberSignCell;
      m_numberSign = true;
    }
  } else if (!KeepsNumber(key)) {
    m_numberSign = false;  // the number has ended; the next digit starts one
  }
  if (key == kHyphenMinus) {
    if (m_afterMinus) m_numberSign = false;  // two in a row end the number
    m_afterMinus = true;
  } else {
    m_afterMinus = false;
  }
  length += AppendRecord(token + length, *sign);
  if (key == kDoubleQuote) {
    m_quoteOpen = !m_quoteOpen;
    token[0] = m_quoteOpen ? kOpeningQuoteCell : kClosingQuoteCell;
    token[1] = 0;
    length = 1;
  }
  return {sign->keyLen, length};
}

}  // namespace tvl
