// The dispatcher converts long texts piece by piece. Whatever the piece
// size, every format pair must give exactly what one whole-text pass gives,
// truncated outputs included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Formats.h"
#include "engine/PluginApp.h"
#include "tests/guarded_output.h"
#include "tests/random_text.h"
#include "tvl_graapi/GraScript.h"
#include "tvl_tulapi/TulScript.h"

namespace tvl::test {
namespace {

// A pass that never cuts, and pieces far smaller than any real one, so that
// most random texts are cut several times.
constexpr std::int32_t kWhole = 1 << 30;
constexpr std::int32_t kPieceSizes[] = {1, 3, 16};

struct Output {
  std::int32_t result;
  std::vector<char16_t> units;  // bytes widened for 8-bit formats
  bool operator==(const Output&) const = default;
};

const char* NameOf(const FormatRow& row, const ScriptDefinition& script) {
  return row.name.empty() ? script.name : row.name.data();
}

Output ConvertWith(TvlPluginApp& app, const ScriptDefinition& script, const TextUnits& input,
                   const FormatRow& in, const FormatRow& out, std::int32_t outSize) {
  std::string bytes;
  for (char16_t unit : input) bytes += static_cast<char>(unit);
  const void* text = in.unitBytes == 2 ? static_cast<const void*>(input.c_str()) : bytes.c_str();
  const char* inName = NameOf(in, script);
  const char* outName = NameOf(out, script);
  if (outSize < 0) outSize = app.Convert(text, inName, nullptr, outName, 0);
  Output result{0, {}};
  const auto convert = [&](auto& buffer) {
    result.result = app.Convert(text, inName, buffer.data(), outName, outSize);
    EXPECT_TRUE(buffer.GuardsIntact()) << "written outside the output of " << outSize << " units";
    result.units.assign(buffer.data(), buffer.data() + outSize);
  };
  if (out.unitBytes == 2) {
    GuardedOutput<char16_t> buffer(outSize);
    convert(buffer);
  } else {
    GuardedOutput<unsigned char> buffer(outSize);
    convert(buffer);
  }
  return result;
}

class Pipeline : public testing::TestWithParam<const ScriptDefinition* (*)()> {};

TEST_P(Pipeline, PiecesGiveWhatTheWholeTextGives) {
  const ScriptDefinition& script = *GetParam()();
  TvlPluginApp whole(script, kWhole);
  std::vector<std::unique_ptr<TvlPluginApp>> cut;
  for (std::int32_t size : kPieceSizes) cut.push_back(std::make_unique<TvlPluginApp>(script, size));
  Generator random(20261214);
  for (const FormatRow& in : kFormatRows) {
    for (const FormatRow& out : kFormatRows) {
      for (int i = 0; i < 40; ++i) {
        const TextUnits input = random.Text(in.unitBytes == 2, 120);
        // The size query's answer, then sizes that cut the output short.
        const std::int32_t outSize = i % 3 == 0 ? -1 : random.Uniform(1, 60);
        const Output expected = ConvertWith(whole, script, input, in, out, outSize);
        for (auto& app : cut)
          ASSERT_EQ(ConvertWith(*app, script, input, in, out, outSize), expected)
              << NameOf(in, script) << " -> " << NameOf(out, script) << ", case " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Pipeline,
                         testing::Values([] { return &GranthaScript(); }, [] { return &TuluScript(); }));

}  // namespace
}  // namespace tvl::test
