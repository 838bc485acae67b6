// The example host reads a text a stretch at a time and converts it in
// pieces: whatever the pieces, its output must be that of one conversion
// of the whole text.
#include <gtest/gtest.h>

#include <string>

#include "common/Utf.h"
#include "host/tvl_host.h"
#include "tests/file_text.h"
#include "tests/program_folder.h"

namespace tvl::test {
namespace {

// The sample repeated past several pieces, then a stretch without a blank
// longer than a piece, and no line end at the end.
std::string LongText() {
  const std::string sample = ReadFile(TVL_PHONETIC_SAMPLE);
  std::string text;
  while (text.size() < 700 * 1024) text += sample;
  return text + std::string(300 * 1024, 'k') + " rAma";
}

// One conversion of the whole text, its output as the example prints it.
std::string Whole(const std::string& text, const char* inFormat, const char* outFormat) {
  const host::Plugin plugin(TVL_GRAAPI_PATH);
  EXPECT_TRUE(plugin.IsValid()) << plugin.LastError();
  const std::u16string wide = Utf8ToUtf16(text);
  const void* input = host::UnitBytesOfFormat(inFormat) == 2 ? static_cast<const void*>(wide.c_str())
                                                             : text.c_str();
  if (host::UnitBytesOfFormat(outFormat) == 1)
    return plugin.ConvertToBytes(input, inFormat, outFormat);
  std::string utf8;
  AppendUtf16AsUtf8(utf8, plugin.ConvertToUtf16(input, inFormat, outFormat));
  return utf8;
}

TEST_F(Programs, TheExampleHostGivesWhatTheWholeTextGives) {
  const std::string phonetic = LongText();
  const std::string grantha = Whole(phonetic, "PHONETIC", "UNICODE");
  const struct {
    const std::string& text;
    const char* in;
    const char* out;
  } cases[] = {{phonetic, "PHONETIC", "UNICODE"},
               {phonetic, "PHONETIC", "ISO15919_ANSI"},
               {grantha, "UNICODE", "BRAILLE"}};
  for (const auto& c : cases) {
    WriteFile(Work("in.txt"), c.text);
    ASSERT_EQ(Shell(Quoted(TVL_EXAMPLE_PATH) + " " + Quoted(TVL_GRAAPI_PATH) + " " + c.in + " " +
                    c.out + " <in.txt >out.txt"),
              0)
        << m_errors;
    const std::string expected = Whole(c.text, c.in, c.out);
    EXPECT_GT(expected.size(), 700u * 1024) << c.in << " -> " << c.out;  // many pieces
    EXPECT_TRUE(ReadFile(Work("out.txt")) == expected) << c.in << " -> " << c.out;
  }
}

}  // namespace
}  // namespace tvl::test
