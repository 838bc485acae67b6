#include "engine/formats/TvlCode_Braille.h"

#include <cstring>

#include <span>
#include <string_view>

#include "platform/ansi_case.h"

namespace tvl {
namespace {

// One TvlCode string (up to three units, 0-padded) and its cells in Braille
// ASCII.
struct BrailleRow {
  TvlUnit code[4];
  const char* cells;
};

constexpr BrailleRow kVowels[] = {
    // code          cells
    {{100},          "A"},       // a
    {{101},          ">"},       // aa
    {{104},          "I"},       // i
    {{105},          "9"},       // ii
    {{106},          "U"},       // u
    {{107},          "\\"},      // uu
    {{108},          "\"R"},     // vocalic r
    {{109},          "\"R"},     // vocalic rr
    {{110},          "L\"R"},    // vocalic l
    {{111},          "L\"R"},    // vocalic ll
    {{112},          "5"},       // short e, variant
    {{113},          "5"},       // short e
    {{114},          "E"},       // e
    {{115},          "/"},       // ai
    {{116},          "X"},       // short o, variant
    {{117},          "X"},       // short o
    {{118},          "O"},       // o
    {{119},          "["},       // au
};

// A nukta form has a cell of its own, or is the nukta cell (") before
// another cell.
constexpr BrailleRow kConsonants[] = {
    // code          cells
    {{130},          "K"},       // ka
    {{131},          "."},       // kha
    {{132},          "G"},       // ga
    {{133},          "<"},       // gha
    {{134},          "+"},       // nga
    {{135},          "C"},       // ca
    {{136},          "*"},       // cha
    {{137},          "J"},       // ja
    {{138},          "0"},       // jha
    {{139},          "3"},       // nya
    {{140},          ")"},       // tta
    {{141},          "W"},       // ttha
    {{142},          "$"},       // dda
    {{143},          "="},       // ddha
    {{144},          "#"},       // nna
    {{145},          "T"},       // ta
    {{146},          "?"},       // tha
    {{147},          "D"},       // da
    {{148},          "!"},       // dha
    {{149},          "N"},       // na
    {{150},          ";"},       // nnna
    {{152},          "P"},       // pa
    {{153},          "6"},       // pha
    {{154},          "B"},       // ba
    {{155},          "^"},       // bha
    {{156},          "M"},       // ma
    {{157},          "Y"},       // ya
    {{158},          "R"},       // ra
    {{159},          "R"},       // rra
    {{161},          "L"},       // la
    {{162},          "_"},       // lla
    {{163},          "("},       // llla
    {{165},          "V"},       // va
    {{166},          "%"},       // sha
    {{167},          "&"},       // ssa
    {{168},          "S"},       // sa
    {{169},          "H"},       // ha
    {{130, 167},     "Q"},       // ka with ssa
    {{137, 139},     ":"},       // ja with nya
    {{130, 190},     "\"K"},     // ka with nukta
    {{131, 190},     "X"},       // kha with nukta
    {{135, 190},     "\"C"},     // ca with nukta
    {{132, 190},     "\"<"},     // ga with nukta
    {{137, 190},     "Z"},       // ja with nukta
    {{142, 190},     "]"},       // dda with nukta
    {{143, 190},     "\"]"},     // ddha with nukta
    {{153, 190},     "F"},       // pha with nukta
    {{157, 190},     "5"},       // ya with nukta
};

// The digits 0 to 9 (units 70 to 79), one cell each, in this order.
constexpr std::string_view kDigitCells = "JABCDEFGHI";
constexpr std::string_view kNemethDigitCells = "0123456789";

constexpr BrailleRow kSigns[] = {
    // code          cells
    {{32},           " "},       // blank
    {{44},           "1"},       // comma
    {{49},           "2"},       // semicolon
    {{48},           "3"},       // colon
    {{46},           "4"},       // full stop
    {{33},           "6"},       // exclamation mark
    {{53},           "8"},       // question mark
    {{40},           "7"},       // left parenthesis
    {{41},           "7"},       // right parenthesis
    {{55},           ",7"},      // left bracket
    {{57},           "7'"},      // right bracket
    {{34},           "8"},       // double quote, then opening or closing
    {{56},           "_*"},      // backslash
    {{43},           "+"},       // plus sign
    {{45},           "-"},       // hyphen-minus
    {{42},           "@*"},      // asterisk
    {{47},           "/"},       // slash
    {{50},           ";8"},      // less-than sign
    {{51},           ".K"},      // equals sign
    {{52},           "02"},      // greater-than sign
    {{60},           ";7"},      // left brace
    {{62},           "72"},      // right brace
    {{37},           "3P"},      // percent sign
    {{35},           "@#"},      // number sign
    {{36},           "@4"},      // dollar sign
    {{38},           "@&"},      // ampersand
    {{58},           "."},       // underscore
    {{46, 46, 46},   "'''"},     // three full stops
    {{54},           "@A"},      // at sign
    {{61},           "4"},       // danda
    {{59},           ",8"},      // left single quote
    {{59, 59},       "8"},       // left double quote
    {{39},           "0'"},      // apostrophe, right single quote
    {{39, 39},       "0"},       // right double quote
    {{201},          ",RS"},     // rupee sign
    {{90},           "'"},       // candrabindu
    {{91},           ";"},       // anusvara
    {{92},           ","},       // visarga
    {{180},          ""},        // zero width joiner
    {{181},          ""},        // zero width non-joiner
    {{200},          "O@M"},     // om
    {{202},          "1"},       // avagraha
};

constexpr BrailleRow kNemethSigns[] = {
    // code          cells
    {{44},           ","},       // comma
    {{47},           "_/"},      // slash
    {{37},           "@0"},      // percent sign
    {{61},           "\\"},      // danda
    {{40},           "("},       // left parenthesis
    {{41},           ")"},       // right parenthesis
    {{55},           "@("},      // left bracket
    {{57},           "@)"},      // right bracket
    {{60},           ".("},      // left brace
    {{62},           ".)"},      // right brace
    {{52},           ".1"},      // greater-than sign
    {{50},           "\"K"},     // less-than sign
    {{48},           "\"1"},     // colon
    {{48, 48},       ";2"},      // two colons
    {{35},           ".#"},      // number sign
    {{36},           "@S"},      // dollar sign
    {{39},           "'"},       // apostrophe, right single quote
    {{39, 39},       "''"},      // right double quote
};

constexpr BrailleRow kNumberSigns[] = {
    // code          cells
    {{46},           "."},       // decimal point
};

constexpr TvlUnit kHalantCell = '@';
constexpr TvlUnit kNumberSignCell = '#';
constexpr TvlUnit kSubscriptCell = ';';
constexpr TvlUnit kSuperscriptCell = '^';
constexpr TvlUnit kOpeningQuoteCell = '8';
constexpr TvlUnit kClosingQuoteCell = '0';
constexpr TvlUnit kDoubleQuote = 34;
constexpr TvlUnit kHyphenMinus = 45;

void AddRows(Byte2ByteTable& table, std::span<const BrailleRow> rows) {
  for (const BrailleRow& row : rows)
    AddConv(table, row.code, reinterpret_cast<const TvlUnit*>(row.cells), CONV_FORWARD_ONLY,
            INSERT_BY_LENGTH);
}

void AddDigits(Byte2ByteTable& table, std::string_view cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TvlUnit digit[2] = {static_cast<TvlUnit>(TVL_DIGIT_ZERO + static_cast<int>(i)), 0};
    const TvlUnit cell[2] = {static_cast<TvlUnit>(cells[i]), 0};
    AddConv(table, digit, cell, CONV_FORWARD_ONLY, INSERT_BY_LENGTH);
  }
}

constexpr bool IsDigit(TvlUnit unit) { return unit >= TVL_DIGIT_ZERO && unit < TVL_DIGIT_ZERO + 10; }

// The blank, tab, carriage return and line feed end a word and are written
// as its last unit.
constexpr bool IsWordSeparator(TvlUnit unit) {
  return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

// Signs that may stand inside a number without ending it.
constexpr bool KeepsNumber(TvlUnit unit) {
  switch (unit) {
    case 39: case 42: case 43: case 44: case 45: case 46: case 47: case 48: case 56: return true;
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
  AddRows(m_vowels, kVowels);
  AddRows(m_consonants, kConsonants);
  AddDigits(m_signs, kDigitCells);
  AddRows(m_signs, kSigns);
  AddDigits(m_nemeth, kNemethDigitCells);
  AddRows(m_nemeth, kNemethSigns);
  AddRows(m_number, kNumberSigns);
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

int TvlCode_Braille::Write(const TvlUnit* code, int length, void* output, int outSize) {
  auto* out = static_cast<TvlUnit*>(output);
  if (!out || outSize < 1) return 0;
  out[0] = 0;
  if (!code) return 0;
  const int n = ClampLength(code, length);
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
    if (!ContinueTokenRun(code, n, position, out, outSize, written, token, writeToken, endsWord)) {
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
  if (next == TVL_INHERENT_A && !IsTvlVowel(after) && after != TVL_ZWJ && after != TVL_ZWNJ)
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
