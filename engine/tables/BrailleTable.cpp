/*
 * Fills the Braille writer's lookup tables from constant rows, each mapping a TvlCode string to a
 * string of Braille ASCII cells. FillBrailleRows is the one entry point: it sends each block of
 * rows to its own table through AddRows, and each digit string through AddDigits, which builds the
 * digit codes from their position. Every row goes in forward only and is placed by length, so the
 * tables turn TvlCode into cells and none reads cells back. The signs table and the Nemeth table
 * each get their digits first and then their signs.
 */
#include "engine/tables/BrailleTable.h"

#include <span>
#include <string_view>

namespace tvl {
namespace {

// One TvlCode string (up to three units, 0-padded) and its cells in Braille
// ASCII.
struct BrailleRow {
  // Three units and a 0 after them: a code of fewer units is ended by the padding 0s, since the
  // tables take a 0-terminated string.
  TvlUnit code[4];
  // Cells are plain ASCII text; the empty string gives a code no cells at all, as for the two
  // joiners in kSigns.
  const char* cells;
};

// Several vowels share a cell string: kVocalicR and kVocalicRr are both "R, and kCandraE and kE
// are both 5; the rows are only looked up from TvlCode, so each code still finds one cell string.
constexpr BrailleRow kVowels[] = {
    // code        cells
    {{kA},         "A"},
    {{kAa},        ">"},
    {{kI},         "I"},
    {{kIi},        "9"},
    {{kU},         "U"},
    {{kUu},        "\\"},
    {{kVocalicR},  "\"R"},
    {{kVocalicRr}, "\"R"},
    {{kVocalicL},  "L\"R"},
    {{kVocalicLl}, "L\"R"},
    {{kCandraE},   "5"},
    {{kE},         "5"},
    {{kEe},        "E"},
    {{kAi},        "/"},
    {{kCandraO},   "X"},
    {{kO},         "X"},
    {{kOo},        "O"},
    {{kAu},        "["},
};

// A nukta form has a cell of its own, or is the nukta cell (") before
// another cell.
constexpr BrailleRow kConsonants[] = {
    // code           cells
    {{kKa},           "K"},
    {{kKha},          "."},
    {{kGa},           "G"},
    {{kGha},          "<"},
    {{kNga},          "+"},
    {{kCa},           "C"},
    {{kCha},          "*"},
    {{kJa},           "J"},
    {{kJha},          "0"},
    {{kNya},          "3"},
    {{kTta},          ")"},
    {{kTtha},         "W"},
    {{kDda},          "$"},
    {{kDdha},         "="},
    {{kNna},          "#"},
    {{kTa},           "T"},
    {{kTha},          "?"},
    {{kDa},           "D"},
    {{kDha},          "!"},
    {{kNa},           "N"},
    {{kNnna},         ";"},
    {{kPa},           "P"},
    {{kPha},          "6"},
    {{kBa},           "B"},
    {{kBha},          "^"},
    {{kMa},           "M"},
    {{kYa},           "Y"},
    {{kRa},           "R"},
    {{kRra},          "R"},
    {{kLa},           "L"},
    {{kLla},          "_"},
    {{kLlla},         "("},
    {{kVa},           "V"},
    {{kSha},          "%"},
    {{kSsa},          "&"},
    {{kSa},           "S"},
    {{kHa},           "H"},
    {{kKa, kSsa},     "Q"},
    {{kJa, kNya},     ":"},
    {{kKa, kNukta},   "\"K"},
    {{kKha, kNukta},  "X"},
    {{kCa, kNukta},   "\"C"},
    {{kGa, kNukta},   "\"<"},
    {{kJa, kNukta},   "Z"},
    {{kDda, kNukta},  "]"},
    {{kDdha, kNukta}, "\"]"},
    {{kPha, kNukta},  "F"},
    {{kYa, kNukta},   "5"},
};

// The digits 0 to 9 (kDigitZero to kDigitNine), one cell each, in this order.
constexpr std::string_view kDigitCells = "JABCDEFGHI";
// The Nemeth option writes digits as the ASCII digit characters, so AddDigits maps kDigitThree to
// '3' rather than to kDigitCells' 'C'.
constexpr std::string_view kNemethDigitCells = "0123456789";

// Codes of several units (three full stops, two grave accents, two apostrophes) have rows of their
// own beside the one-unit rows, and both parentheses share the cell 7.
constexpr BrailleRow kSigns[] = {
    // code                             cells
    {{kSpace},                          " "},    // blank
    {{kComma},                          "1"},
    {{kSemicolon},                      "2"},
    {{kColon},                          "3"},
    {{kFullStop},                       "4"},
    {{kExclamationMark},                "6"},
    {{kQuestionMark},                   "8"},
    {{kLeftParenthesis},                "7"},
    {{kRightParenthesis},               "7"},
    {{kLeftBracket},                    ",7"},
    {{kRightBracket},                   "7'"},
    {{kQuotationMark},                  "8"},    // double quote, then opening or closing
    {{kBackslash},                      "_*"},
    {{kPlusSign},                       "+"},
    {{kHyphen},                         "-"},    // hyphen-minus
    {{kAsterisk},                       "@*"},
    {{kSlash},                          "/"},
    {{kLessThanSign},                   ";8"},   // less-than sign
    {{kEqualsSign},                     ".K"},
    {{kGreaterThanSign},                "02"},   // greater-than sign
    {{kLeftBrace},                      ";7"},
    {{kRightBrace},                     "72"},
    {{kPercentSign},                    "3P"},
    {{kNumberSign},                     "@#"},
    {{kDollarSign},                     "@4"},
    {{kAmpersand},                      "@&"},
    {{kUnderscore},                     "."},
    {{kFullStop, kFullStop, kFullStop}, "'''"},  // three full stops
    {{kAtSign},                         "@A"},
    {{kDanda},                          "4"},
    {{kGraveAccent},                    ",8"},   // left single quote
    {{kGraveAccent, kGraveAccent},      "8"},    // left double quote
    {{kApostrophe},                     "0'"},   // right single quote
    {{kApostrophe, kApostrophe},        "0"},    // right double quote
    {{kRupeeSign},                      ",RS"},
    {{kCandrabindu},                    "'"},
    {{kAnusvara},                       ";"},
    {{kVisarga},                        ","},
    {{kZwj},                            ""},     // zero width joiner
    {{kZwnj},                           ""},     // zero width non-joiner
    {{kOm},                             "O@M"},
    {{kAvagraha},                       "1"},
};

// Every sign here has a cell other than its kSigns one, save the two colons, which kSigns lacks.
constexpr BrailleRow kNemethSigns[] = {
    // code                      cells
    {{kComma},                   ","},
    {{kSlash},                   "_/"},
    {{kPercentSign},             "@0"},
    {{kDanda},                   "\\"},
    {{kLeftParenthesis},         "("},
    {{kRightParenthesis},        ")"},
    {{kLeftBracket},             "@("},
    {{kRightBracket},            "@)"},
    {{kLeftBrace},               ".("},
    {{kRightBrace},              ".)"},
    {{kGreaterThanSign},         ".1"},   // greater-than sign
    {{kLessThanSign},            "\"K"},  // less-than sign
    {{kColon},                   "\"1"},
    {{kColon, kColon},           ";2"},   // two colons
    {{kNumberSign},              ".#"},
    {{kDollarSign},              "@S"},
    {{kApostrophe},              "'"},    // right single quote
    {{kApostrophe, kApostrophe}, "''"},   // right double quote
};

// Inside a number the full stop is the decimal point, written "." where kSigns writes it "4".
constexpr BrailleRow kNumberSigns[] = {
    // code       cells
    {{kFullStop}, "."},  // decimal point
};

void AddRows(Byte2ByteTable& table, std::span<const BrailleRow> rows) {
  // Forward only, as the tables are only looked up from TvlCode; the cells are handed over as a
  // TvlUnit string.
  for (const BrailleRow& row : rows)
    AddConv(table, row.code, reinterpret_cast<const TvlUnit*>(row.cells), CONV_FORWARD_ONLY,
            INSERT_BY_LENGTH);
}

// The i-th character of cells is the cell of kDigitZero + i, so cells must list the ten digits in
// order: in kDigitCells, index 3 'C' becomes kDigitThree's cell.
void AddDigits(Byte2ByteTable& table, std::string_view cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // Both sides are one-unit strings closed by a 0, the same form AddRows passes for its rows.
    const TvlUnit digit[2] = {static_cast<TvlUnit>(kDigitZero + i), 0};
    const TvlUnit cell[2] = {static_cast<TvlUnit>(cells[i]), 0};
    AddConv(table, digit, cell, CONV_FORWARD_ONLY, INSERT_BY_LENGTH);
  }
}

}  // namespace

void FillBrailleRows(Byte2ByteTable& vowels, Byte2ByteTable& consonants, Byte2ByteTable& signs,
                     Byte2ByteTable& nemeth, Byte2ByteTable& number) {
  AddRows(vowels, kVowels);
  AddRows(consonants, kConsonants);
  AddDigits(signs, kDigitCells);
  AddRows(signs, kSigns);
  AddDigits(nemeth, kNemethDigitCells);
  AddRows(nemeth, kNemethSigns);
  AddRows(number, kNumberSigns);
}

}  // namespace tvl
