// The language table and the ISO-to-IAST rules, one row a line in
// tests/data, through the support library's functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Languages.h"
#include "common/StringOps.h"
#include "tests/scratch.h"
#include "tests/table_rows.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The lambda takes unsigned char, so bytes above 127 are not passed to toupper or tolower as
// negative values.
std::string Cased(std::string text, int (*change)(int)) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [&](unsigned char c) { return static_cast<char>(change(c)); });
  return text;
}

std::string LanguageOf(std::uint32_t codePoint) {
  std::string language;
  GetLanguageOfChar(codePoint, language);
  return language;
}

// where is file:line, first and last are the block's inclusive code points, named says whether
// GetLanguageOfChar reports the name inside the block, and dictionary says whether
// DeleteDictionaryFilesIn removes its file.
struct LanguageRow {
  std::string where, name;
  int id;
  std::uint32_t first, last;
  bool named, dictionary;
};

// A row without exactly six fields is reported and skipped, and an empty table fails the test.
std::vector<LanguageRow> LanguageRows() {
  std::vector<LanguageRow> rows;
  for (const test::TableRow& row : test::ReadTableRows("languages.rows")) {
    const auto& f = row.fields;
    if (f.size() != 6) {
      ADD_FAILURE() << row.where << ": six fields expected";
      continue;
    }
    // The block bounds are read in hexadecimal, and only the word "yes" counts as true.
    rows.push_back({row.where, f[0], std::stoi(f[1]), static_cast<std::uint32_t>(std::stoul(f[2], nullptr, 16)),
                    static_cast<std::uint32_t>(std::stoul(f[3], nullptr, 16)), f[4] == "yes", f[5] == "yes"});
  }
  EXPECT_FALSE(rows.empty());
  return rows;
}

TEST(LanguageRows, IdentifiersBlocksAndCharactersByName) {
  for (const LanguageRow& row : LanguageRows()) {
    SCOPED_TRACE(row.where);
    // Lookup by name must ignore case, so each name is tried as written, in capitals and in small
    // letters.
    for (const std::string& name : {row.name, Cased(row.name, ::toupper), Cased(row.name, ::tolower)}) {
      EXPECT_EQ(GetLanguageId(name), row.id) << name;
      int first = -1, last = -1;
      GetLanguageRange(name, &first, &last);
      EXPECT_EQ(first, static_cast<int>(row.first)) << name;
      EXPECT_EQ(last, static_cast<int>(row.last)) << name;
    }
    // Checks the first, middle and last code points: for a block 0x100 to 0x17F the middle is
    // 0x27F / 2, which is 0x13F.
    for (const std::uint32_t codePoint : {row.first, (row.first + row.last) / 2, row.last}) {
      if (row.named)
        EXPECT_EQ(LanguageOf(codePoint), row.name) << std::hex << codePoint;
      else
        EXPECT_NE(LanguageOf(codePoint), row.name) << std::hex << codePoint;
    }
  }
}

// Code points just outside every block are another language's or Latin.
TEST(LanguageRows, NeighboursOfABlockAreNotItsLanguage) {
  for (const LanguageRow& row : LanguageRows()) {
    // Only blocks that report their own name are checked, and Latin is left out.
    if (!row.named || row.name == "Latin") continue;
    SCOPED_TRACE(row.where);
    EXPECT_NE(LanguageOf(row.first - 1), row.name);
    EXPECT_NE(LanguageOf(row.last + 1), row.name);
  }
}

TEST(LanguageRows, DictionaryFilesOfTheLanguagesThatHaveOne) {
  const test::ScratchFolder scratch("tvl-dictionary-rows");
  const std::string folder = scratch.path().string();
  const std::vector<LanguageRow> rows = LanguageRows();
  // The stream is a temporary, so each file is written and closed before the deletion below runs.
  for (const LanguageRow& row : rows) std::ofstream(fs::path(folder) / (Cased(row.name, ::tolower) + ".dic")) << "x";
  DeleteDictionaryFilesIn(folder);
  for (const LanguageRow& row : rows)
    EXPECT_EQ(fs::exists(fs::path(folder) / (Cased(row.name, ::tolower) + ".dic")), !row.dictionary) << row.where;
}

// --- ISO 15919 to IAST -------------------------------------------------------

std::u16string Utf16Of(const std::vector<std::uint32_t>& codePoints) {
  // Each code point becomes a single UTF-16 unit, so the rows can only hold values up to 0xFFFF.
  std::u16string text;
  for (const std::uint32_t c : codePoints) text += static_cast<char16_t>(c);
  return text;
}

TEST(IastRows, EveryRuleAndItsOrder) {
  const std::vector<test::TableRow> rows = test::ReadTableRows("iso_to_iast.rows");
  EXPECT_FALSE(rows.empty());
  for (const test::TableRow& row : rows) {
    SCOPED_TRACE(row.where);
    std::size_t colon = 0;
    // A row holds the encoding, the ISO numbers in hexadecimal, a ":" field and then the IAST
    // numbers; colon receives the index of the ":".
    const std::vector<std::uint32_t> iso = test::NumbersOf(row.fields, 1, 16, &colon);
    const std::vector<std::uint32_t> iast = test::NumbersOf(row.fields, colon + 1, 16);
    const std::string& encoding = row.fields[0];
    if (encoding == "utf16" || encoding == "text-utf16") {
      EXPECT_EQ(IsoToIastW(Utf16Of(iso).c_str()), Utf16Of(iast));
      // A rule replaces every occurrence, between other letters too.
      if (encoding == "utf16") {
        // Only plain "utf16" rules are checked inside a word, twice over; "text-" rows are checked
        // only alone.
        EXPECT_EQ(IsoToIastW((u"a" + Utf16Of(iso) + u"k" + Utf16Of(iso)).c_str()),
                  u"a" + Utf16Of(iast) + u"k" + Utf16Of(iast));
      }
    } else if (encoding == "8bit" || encoding == "text-8bit") {
      EXPECT_EQ(IsoToIastAnsi(test::BytesOf(iso).c_str()), test::BytesOf(iast));
      if (encoding == "8bit") {
        EXPECT_EQ(IsoToIastAnsi(("a" + test::BytesOf(iso) + "k" + test::BytesOf(iso)).c_str()),
                  "a" + test::BytesOf(iast) + "k" + test::BytesOf(iast));
      }
    } else {
      ADD_FAILURE() << "unknown encoding " << encoding;
    }
  }
}

}  // namespace
}  // namespace tvl
