// Speed and peak memory of whole conversions through the plugin's C
// interface, on about 1 MB of phonetic text (the bundled sample, repeated)
// and on its UNICODE form.
//
// Speed: bytes of input per second of TvlConvert into a buffer of the size
// the plugin's size query asks for (allocated once, outside the timing).
//
// Peak memory ("peak_mem"): how far the peak resident memory of a forked
// child grows while it loads the plugin, asks for the size, allocates the
// output and converts once. The children run before this process loads the
// plugin, so each starts with no plugin state: the figure holds the plugin's
// tables and work buffers and the output pages the conversion touches. The
// input is resident before the fork and is not counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "host/tvl_host.h"
#include "platform/process_stats.h"

namespace {

constexpr std::size_t kTextBytes = 1 << 20;

class Plugin {
 public:
  Plugin() : m_plugin(TVL_GRAAPI_PATH) {}

  bool Loaded() const { return m_plugin.IsLoaded(); }

  std::int32_t SizeFor(const void* input, const char* in, const char* out) const {
    return m_plugin.SizeQuery(input, in, out);
  }
  std::int32_t Convert(const void* input, const char* in, char16_t* output, const char* out,
                       std::int32_t outSize) const {
    return m_plugin.Convert(input, in, output, out, outSize);
  }

 private:
  tvl::host::Plugin m_plugin;
};

// A buffer big enough for the size query's answer in either unit width;
// left uninitialised, so only the pages a conversion writes become resident.
std::unique_ptr<char16_t[]> OutputFor(std::int32_t size) {
  return std::unique_ptr<char16_t[]>(new char16_t[static_cast<std::size_t>(size)]);
}

std::string SampleText() {
  std::ifstream file(TVL_PHONETIC_SAMPLE, std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string text;
  while (!sample.empty() && text.size() + sample.size() <= kTextBytes) text += sample;
  return text;
}

// Made in a child, so that this process has not loaded the plugin yet when
// the peaks are measured.
std::u16string UnicodeOf(const std::string& phonetic) {
  const auto bytes = tvl::platform::RunInChildProcess([&] {
    const Plugin plugin;
    const std::int32_t size = plugin.SizeFor(phonetic.c_str(), "PHONETIC", "UNICODE");
    if (!plugin.Loaded() || size <= 0) return std::string();
    const auto output = OutputFor(size);
    const std::int32_t length =
        plugin.Convert(phonetic.c_str(), "PHONETIC", output.get(), "UNICODE", size);
    return std::string(reinterpret_cast<const char*>(output.get()),
                       static_cast<std::size_t>(length) * sizeof(char16_t));
  });
  std::u16string text(bytes ? bytes->size() / sizeof(char16_t) : 0, u'\0');
  if (!text.empty()) std::memcpy(text.data(), bytes->data(), bytes->size());
  return text;
}

template <class Unit>
double PeakBytes(const std::basic_string<Unit>& input, const char* in, const char* out) {
  const auto growth = tvl::platform::RunInChildProcess([&] {
    const std::int64_t before = tvl::platform::PeakResidentBytes();
    const Plugin plugin;
    const std::int32_t size = plugin.SizeFor(input.c_str(), in, out);
    if (!plugin.Loaded() || size <= 0) return std::string();
    const auto output = OutputFor(size);
    plugin.Convert(input.c_str(), in, output.get(), out, size);
    return std::to_string(tvl::platform::PeakResidentBytes() - before);
  });
  return growth && !growth->empty() ? std::stod(*growth) : -1;
}

const Plugin& ThePlugin() {
  static const Plugin plugin;
  return plugin;
}

template <class Unit>
void Register(const char* name, const std::basic_string<Unit>& input, const char* in,
              const char* out) {
  const double peak = PeakBytes(input, in, out);
  benchmark::RegisterBenchmark(name, [&input, in, out, peak](benchmark::State& state) {
    const Plugin& plugin = ThePlugin();
    const std::int32_t size = plugin.SizeFor(input.c_str(), in, out);
    if (!plugin.Loaded() || size <= 0) {
      state.SkipWithError("the plugin cannot be loaded");
      return;
    }
    const auto output = OutputFor(size);
    std::int32_t length = 0;
    for (auto _ : state) {
      length = plugin.Convert(input.c_str(), in, output.get(), out, size);
      benchmark::DoNotOptimize(length);
      benchmark::ClobberMemory();
    }
    const auto inputBytes = static_cast<std::int64_t>(input.size() * sizeof(Unit));
    state.SetBytesProcessed(state.iterations() * inputBytes);
    state.counters["output_units"] = length;
    state.counters["peak_mem"] =
        benchmark::Counter(peak, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    if (input.empty()) state.SetLabel("empty input");
  });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Static, since the registered benchmarks refer to them until the end.
  static const std::string phonetic = SampleText();
  static const std::u16string unicode = UnicodeOf(phonetic);
  if (phonetic.empty()) {
    std::fprintf(stderr, "cannot read %s\n", TVL_PHONETIC_SAMPLE);
    return 1;
  }
  Register("PHONETIC_to_UNICODE", phonetic, "PHONETIC", "UNICODE");
  Register("UNICODE_to_PHONETIC", unicode, "UNICODE", "PHONETIC");
  Register("UNICODE_to_UNICODE", unicode, "UNICODE", "UNICODE");

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
