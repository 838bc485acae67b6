// Broken UTF-8 read alike by every reader of it: the transcoder turns each
// broken sequence into one U+FFFD, the document reader refuses the text at
// the byte where the first one starts, and the cutting into script runs
// keeps every byte and reads none past the text.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "common/Utf.h"
#include "tests/scratch.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/ScriptRuns.h"

namespace tvl {
namespace {

constexpr std::size_t kWellFormed = std::string::npos;

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u16string utf16;    // as the transcoder reads it
  std::size_t firstBroken;  // the byte the reader refuses the text at
};

// A broken sequence is its lead byte and the continuation bytes after it,
// up to the length the lead byte announces; every other byte that is no
// well-formed sequence's is broken alone.
const Utf8Case kCases[] = {
    {"ka", "\xE0\xA4\x95", u"\u0915", kWellFormed},
    {"FourBytes", "\xF0\x9F\x98\x80", u"\U0001F600", kWellFormed},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", kWellFormed},
    {"OverlongTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD", 0},
    {"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD", 0},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", u"\uFFFD", 0},
    {"Surrogate", "a\xED\xA0\x80z", u"a\uFFFDz", 1},
    {"AboveU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD", 0},
    {"NoLead", "\xF5\x80", u"\uFFFD\uFFFD", 0},
    {"LoneContinuation", "\xE0\xA4\x95\x80", u"\u0915\uFFFD", 3},
    {"CutByALetter", "\xE2\x82" "A", u"\uFFFD" "A", 0},
    {"CutByTheEnd", "ab\xE2\x82", u"ab\uFFFD", 2},
    {"CutFourBytesByTheEnd", "x\xF0\x9F\x98", u"x\uFFFD", 1},
    {"Ff", "x\xFF", u"x\uFFFD", 1},
};

void PrintTo(const Utf8Case& tested, std::ostream* out) { *out << tested.name; }

class BrokenUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(BrokenUtf8, TranscoderGivesOneReplacementForEachBrokenSequence) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().bytes), GetParam().utf16);
}

TEST_P(BrokenUtf8, ReaderRefusesTheTextWhereTheFirstBrokenSequenceStarts) {
  const test::ScratchFolder folder("tvl-utf8");
  const std::string path = (folder / "in.txt").string();
  std::ofstream(path, std::ios::binary) << GetParam().bytes;
  util::DocumentReader reader;
  util::Failure failure;
  std::string text;
  ASSERT_TRUE(reader.Open(path, failure)) << failure.message;
  const bool read = reader.ReadAll(text, failure);
  if (GetParam().firstBroken == kWellFormed) {
    EXPECT_TRUE(read) << failure.message;
    EXPECT_EQ(text, GetParam().bytes);
    return;
  }
  EXPECT_FALSE(read);
  EXPECT_EQ(failure.code, TVL_UTIL_BAD_ENCODING);
  EXPECT_NE(failure.message.find("(at byte " + std::to_string(GetParam().firstBroken) + ")"),
            std::string::npos)
      << failure.message;
}

// The text is the whole of its buffer, so that a read past it shows under
// AddressSanitizer; no run ends inside a sequence the transcoder takes whole.
TEST_P(BrokenUtf8, RunsKeepEveryByteAndEndBetweenSequences) {
  const std::string& bytes = GetParam().bytes;
  const std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  std::memcpy(buffer.get(), bytes.data(), bytes.size());
  const std::string_view text(buffer.get(), bytes.size());
  std::vector<bool> startsSequence(text.size() + 1, false);
  for (std::size_t i = 0; i < text.size(); DecodeUtf8(text, i)) startsSequence[i] = true;
  startsSequence[text.size()] = true;
  std::string joined;
  for (const util::Run& run : util::SplitIntoRuns(text)) {
    ASSERT_EQ(run.text.data(), text.data() + joined.size()) << "runs follow one another";
    joined += run.text;
    EXPECT_TRUE(startsSequence[joined.size()]) << "a run ends at byte " << joined.size();
  }
  EXPECT_EQ(joined, bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenUtf8, testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tvl
