// The dispatcher converts long texts piece by piece. Whatever the piece
// size, every format pair must give exactly what one whole-text pass gives,
// truncated outputs included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Formats.h"
#include "engine/PluginApp.h"
#include "tests/random_text.h"
#include "tvl_graapi/GraScript.h"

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

Output ConvertWith(TvlPluginApp& app, const TextUnits& input, const FormatRow& in, const FormatRow& out,
           std::int32_t outSize) {
  std::string bytes;
  for (char16_t unit : input) bytes += static_cast<char>(unit);
  const void* text = in.unitBytes == 2 ? static_cast<const void*>(input.c_str()) : bytes.c_str();
  const char* inName = in.name.empty() ? "Grantha" : in.name.data();
  const char* outName = out.name.empty() ? "Grantha" : out.name.data();
  if (outSize < 0) outSize = app.Convert(text, inName, nullptr, outName, 0);
  Output result{0, {}};
  if (out.unitBytes == 2) {
    std::vector<char16_t> buffer(static_cast<std::size_t>(outSize) + 1, 0x7F);
    result.result = app.Convert(text, inName, buffer.data(), outName, outSize);
    result.units = buffer;
  } else {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(outSize) + 1, 0x7F);
    result.result = app.Convert(text, inName, buffer.data(), outName, outSize);
    result.units.assign(buffer.begin(), buffer.end());
  }
  return result;
}

TEST(Pipeline, PiecesGiveWhatTheWholeTextGives) {
  TvlPluginApp whole(GranthaScript(), kWhole);
  std::vector<std::unique_ptr<TvlPluginApp>> cut;
  for (std::int32_t size : kPieceSizes) cut.push_back(std::make_unique<TvlPluginApp>(GranthaScript(), size));
  Generator random(20261214);
  for (const FormatRow& in : kFormatRows) {
    for (const FormatRow& out : kFormatRows) {
      for (int i = 0; i < 40; ++i) {
        const TextUnits input = random.Text(in.unitBytes == 2, 120);
        // The size query's answer, then sizes that cut the output short.
        const std::int32_t outSize = i % 3 == 0 ? -1 : random.Uniform(1, 60);
        const Output expected = ConvertWith(whole, input, in, out, outSize);
        for (auto& app : cut)
          ASSERT_EQ(ConvertWith(*app, input, in, out, outSize), expected)
              << (in.name.empty() ? "Grantha" : in.name) << " -> "
              << (out.name.empty() ? "Grantha" : out.name) << ", case " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tvl::test
