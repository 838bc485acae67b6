// The dispatcher converts long texts piece by piece. Whatever the piece
// size, every format pair must give exactly what one whole-text pass gives,
// truncated outputs included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/Formats.h"
#include "engine/shell/PluginApp.h"
#include "tests/guarded_output.h"
#include "tests/random_text.h"
#include "tests/built_scripts.h"

namespace tvl::test {
namespace {

// A pass that never cuts, and pieces far smaller than any real one, so that
// most random texts are cut several times.
constexpr std::int32_t kWhole = 1 << 30;
constexpr std::int32_t kPieceSizes[] = {1, 3, 16};

struct Output {
  std::int32_t result;
  std::vector<char16_t> units;  // bytes widened for 8-bit formats, through the terminator
  bool operator==(const Output&) const = default;
};

const char* NameOf(const FormatRow& row, const ScriptDefinition& script) {
  return row.name.empty() ? script.listed.name.data() : row.name.data();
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
    // Through the terminator: what lies between it and outSize is no one's.
    const auto* begin = buffer.data();
    const auto* end = std::find(begin, begin + outSize, 0);
    result.units.assign(begin, end == begin + outSize ? end : end + 1);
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

using Properties = std::vector<std::pair<const char*, const char*>>;

// The same properties stored in every app.
void SetProperties(const Properties& properties, std::initializer_list<TvlPluginApp*> apps) {
  for (const auto& [key, value] : properties)
    for (TvlPluginApp* app : apps) app->SetProperty(key, value);
}

class Pipeline : public testing::TestWithParam<const ScriptDefinition*> {
 protected:
  // Every format pair on random texts.
  static void ExpectPiecesGiveTheWhole(const Properties& properties, unsigned seed) {
    const ScriptDefinition& script = *GetParam();
    TvlPluginApp whole(script, kWhole);
    std::vector<std::unique_ptr<TvlPluginApp>> cut;
    for (std::int32_t size : kPieceSizes) cut.push_back(std::make_unique<TvlPluginApp>(script, size));
    SetProperties(properties, {&whole, cut[0].get(), cut[1].get(), cut[2].get()});
    Generator random(seed);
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
};

TEST_P(Pipeline, PiecesGiveWhatTheWholeTextGives) { ExpectPiecesGiveTheWhole({}, 20261214); }

// The options of the Braille writer and the Inscript language variants.
TEST_P(Pipeline, PiecesGiveTheWholeWithEveryOptionSet) {
  ExpectPiecesGiveTheWhole({{"TVL_KEY_BRL_NEMETH", "TRUE"},
                            {"TVL_KEY_BRL_SUBSCRIPT", "TRUE"},
                            {"TVL_KEY_BRL_SUPERSCRIPT", "TRUE"},
                            {"TVL_KEY_LANGUAGE", "marathi"}},
                           20261215);
}

TEST_P(Pipeline, PiecesGiveTheWholeWithSuperscriptAndBengali) {
  ExpectPiecesGiveTheWhole({{"TVL_KEY_BRL_SUPERSCRIPT", "true"}, {"TVL_KEY_LANGUAGE", "bengali"}},
                           20261216);
}

// Texts dense in what the Braille writer carries from word to word: quotes,
// numbers, separators and control units between syllables.
TEST_P(Pipeline, BrailleStateCarriesAcrossPieces) {
  constexpr char16_t kUnits[] = {34, 34, 32, 32, 71, 72, 46, 45, 130, 100, 101, 181, 13, 10, 9, 1, 59};
  const ScriptDefinition& script = *GetParam();
  const FormatRow& in = *FindFormat("TVLCODE", script.listed.name);
  const FormatRow& out = *FindFormat("BRAILLE", script.listed.name);
  for (const char* option : {"TVL_KEY_BRL_NEMETH", "TVL_KEY_BRL_SUBSCRIPT", "TVL_KEY_BRL_SUPERSCRIPT"}) {
    TvlPluginApp whole(script, kWhole);
    TvlPluginApp cut(script, 1);
    SetProperties({{option, "TRUE"}}, {&whole, &cut});
    Generator random(20261217);
    for (int i = 0; i < 300; ++i) {
      TextUnits input;
      for (int n = random.Uniform(0, 40); n > 0; --n) input += kUnits[random.Index(std::size(kUnits))];
      const std::int32_t outSize = i % 2 == 0 ? -1 : random.Uniform(1, 40);
      ASSERT_EQ(ConvertWith(cut, script, input, in, out, outSize),
                ConvertWith(whole, script, input, in, out, outSize))
          << option << ", case " << i;
    }
  }
}

// Every built script.
INSTANTIATE_TEST_SUITE_P(Scripts, Pipeline, testing::ValuesIn(BuiltScriptDefinitions()),
                         [](const auto& param) { return std::string(param.param->listed.name); });

}  // namespace
}  // namespace tvl::test
