// Speed and memory of whole conversions on about 5 MB of Sanskrit: the
// words of the bundled phonetic sample in a seeded random order, so that no
// stretch of the text repeats and the processor cannot learn its branches,
// and that text's forms in the other formats.
//
// For each conversion of every built script (Conversions(): the first
// script listed on every conversion, each other on those through its own
// Unicode rows):
//  - warm: MB/s of input bytes of TvlConvert into an output buffer that is
//    reused, the plugin loaded and one conversion done before timing; again
//    on the sample repeated whole, the text the figures once came from; and,
//    where TVL_BENCH_BASELINE names another build's plugin of the first
//    script listed, that plugin's warm figure on the same text, in the
//    same run;
//  - limit: MB/s of a plain loop over the same input bytes that writes one
//    byte from a 256-entry table per byte, what this machine does at best
//    for such work, and the warm figure as a share of it;
//  - cold: MB/s of input bytes of a fresh process that loads the plugin,
//    asks for the size, allocates a fresh output buffer and converts once;
//  - the reader, normalisation and writer stages apart, through the engine's
//    own converters linked into this program;
//  - the growth of peak resident memory of one cold conversion at 1, 5 and
//    50 MB of input, next to the bytes the conversion wrote (left out where
//    TVL_BENCH_MEMORY=0);
//  - a hash of the output, the same in every round.
// Every round of warm and cold runs in its own child process, and rounds of
// all conversions are interleaved; this process never loads the plugin, so
// each child loads it afresh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/Formats.h"
#include "engine/shell/PluginApp.h"
#include "host/tvl_host.h"
#include "platform/process_stats.h"
#include "engine/shell/ScriptConverters.h"
#include "engine/shell/ScriptDefinition.h"

namespace {

// A plugin under test: its name in the report (empty for the first script
// listed), the library and the script it is built from.
struct PluginUnderTest {
  std::string label;
  std::string path;
  const tvl::ScriptDefinition* script;
};

// One line per conversion: the input is the sample in the input format.
struct Conversion {
  const char* in;
  const char* out;
  const PluginUnderTest* plugin;
};

// What the first script listed is benchmarked on: every conversion.
using FormatPair = std::pair<const char*, const char*>;
constexpr FormatPair kEveryConversion[] = {
    {"PHONETIC",      "UNICODE"},
    {"UNICODE",       "PHONETIC"},
    {"UNICODE",       "UNICODE"},
    {"TVLCODE",       "UNICODE"},
    {"ISO15919",      "UNICODE"},
    {"UNICODE",       "ISO15919"},
    {"ISO15919_ANSI", "UNICODE"},
    {"UNICODE",       "ISO15919_ANSI"},
    {"UNICODE",       "COLLCODE"},
    {"TVLKBD",        "UNICODE"},
    {"INSCRIPT",      "UNICODE"},
    {"UNICODE",       "BRAILLE"},
};
// What every other script is benchmarked on: the conversions through its
// own Unicode rows. The phonetic notation is the same for every script, so
// each converts the same sample.
constexpr FormatPair kScriptConversions[] = {
    {"PHONETIC", "UNICODE"},
    {"UNICODE",  "PHONETIC"},
    {"UNICODE",  "UNICODE"},
    {"TVLCODE",  "UNICODE"},
};

// The plugin of every built script, in the order of the list; kept for
// the whole run, as the conversions point to them.
const std::vector<PluginUnderTest>& BuiltPlugins() {
  static const std::vector<PluginUnderTest> plugins = [] {
    std::vector<PluginUnderTest> built;
    const auto definitions = tvl::BuiltScriptDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      const std::string name(definitions[i]->listed.name);
      built.push_back({i == 0 ? "" : name + ":",
                       std::string(TVL_PLUGIN_DIR "/") + std::string(definitions[i]->listed.plugin) + ".so",
                       definitions[i]});
    }
    return built;
  }();
  return plugins;
}

const PluginUnderTest& FirstPlugin() { return BuiltPlugins().front(); }

// Another build's plugin of the first script, compared in the same run
// where TVL_BENCH_BASELINE names it.
PluginUnderTest baseline = {"before:", "", nullptr};

bool HasBaseline(const Conversion& c) { return !baseline.path.empty() && c.plugin == &FirstPlugin(); }

// Every conversion of every built script: a script added to the list is
// benchmarked with no edit here.
const std::vector<Conversion>& Conversions() {
  static const std::vector<Conversion> conversions = [] {
    std::vector<Conversion> all;
    for (const PluginUnderTest& plugin : BuiltPlugins()) {
      const bool first = &plugin == &FirstPlugin();
      const std::span<const FormatPair> pairs = first ? std::span<const FormatPair>(kEveryConversion)
                                                      : std::span<const FormatPair>(kScriptConversions);
      for (const auto& [in, out] : pairs) all.push_back({in, out, &plugin});
    }
    return all;
  }();
  return conversions;
}

constexpr std::size_t kMB = 1'000'000;
constexpr std::size_t kTimedBytes = 5 * kMB;
constexpr std::size_t kMemoryBytes[] = {1 * kMB, 5 * kMB, 50 * kMB};
constexpr int kRounds = 5;
// Conversions a warm round times after its untimed first one.
constexpr int kWarmConversions = 3;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::uint64_t Fnv1a(const void* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

// Format rows are the same for every script.
const tvl::FormatRow& RowOf(const char* format) {
  return *tvl::FindFormat(format, FirstPlugin().script->listed.name);
}

std::size_t UnitBytes(const char* format) { return RowOf(format).unitBytes; }

// Text as bytes whatever its unit width, NUL-terminated at that width.
struct Text {
  std::string bytes;  // the units and two NUL bytes
  std::size_t Size() const { return bytes.size() - 2; }
  const void* Data() const { return bytes.data(); }
};

std::string ReadSample() {
  std::ifstream file(TVL_PHONETIC_SAMPLE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Phonetic text in a format, through the engine linked into this program
// (the plugin stays unloaded here).
class PhoneticConverter {
 public:
  PhoneticConverter(const char* format, const PluginUnderTest& plugin)
      : m_format(format), m_app(*plugin.script) {}

  std::string Convert(const std::string& phonetic) {
    // Key sequences have no writer: the phonetic letters are keys of both
    // layouts, so the text is typed as it is.
    if (!RowOf(m_format).writer) return phonetic;
    std::string in = phonetic;
    in.push_back('\0');
    const std::int32_t size = m_app.Convert(in.data(), "PHONETIC", nullptr, m_format, 0);
    if (size <= 0) return {};
    // Left unfilled: the size asked for is many times what is written.
    const std::unique_ptr<char[]> out(new char[static_cast<std::size_t>(size) * UnitBytes(m_format)]);
    const std::int32_t length = m_app.Convert(in.data(), "PHONETIC", out.get(), m_format, size);
    return std::string(out.get(), static_cast<std::size_t>(length) * UnitBytes(m_format));
  }

 private:
  const char* m_format;
  tvl::TvlPluginApp m_app;
};

// The sample in the format, repeated whole up to about bytes.
Text Repeated(const Conversion& c, std::size_t bytes) {
  const std::string sample = PhoneticConverter(c.in, *c.plugin).Convert(ReadSample());
  Text text;
  while (!sample.empty() && text.bytes.size() + sample.size() <= bytes) text.bytes += sample;
  text.bytes.append(2, '\0');
  return text;
}

// The sample's words, shuffled afresh each time all have been used: blanks
// between them, a line break after every 6 to 17 words. The generator is
// seeded and used without a distribution, so the text is the same on every
// machine.
class ShuffledWords {
 public:
  ShuffledWords() {
    std::istringstream sample(ReadSample());
    for (std::string word; sample >> word;) m_words.push_back(word);
    m_used = m_words.size();
  }

  // The next words, up to about bytes, ending with a line break.
  std::string Next(std::size_t bytes) {
    std::string text;
    while (!m_words.empty() && (text.size() < bytes || m_lineWords != 0)) {
      if (m_used == m_words.size()) {
        for (std::size_t i = m_words.size() - 1; i > 0; --i)
          std::swap(m_words[i], m_words[m_random() % (i + 1)]);
        m_used = 0;
      }
      text += m_words[m_used++];
      if (m_lineWords == 0) m_lineWords = static_cast<std::uint32_t>(6 + m_random() % 12);
      text += --m_lineWords == 0 ? '\n' : ' ';
    }
    return text;
  }

 private:
  std::vector<std::string> m_words;
  std::size_t m_used = 0;
  std::uint32_t m_lineWords = 0;
  std::mt19937 m_random{20};
};

// The shuffled words in the format, cut after the last blank or line break
// within bytes. Converted a stretch of lines at a time: no token of any
// format spans a line break.
Text Shuffled(const Conversion& c, std::size_t bytes) {
  constexpr std::size_t kStretchBytes = kMB;
  const std::size_t unit = UnitBytes(c.in);
  ShuffledWords words;
  PhoneticConverter converter(c.in, *c.plugin);
  Text text;
  while (text.bytes.size() < bytes) {
    const std::string stretch = converter.Convert(words.Next(kStretchBytes));
    if (stretch.empty()) break;
    text.bytes += stretch;
  }
  std::size_t end = std::min(text.bytes.size(), bytes) / unit;
  const auto blankAt = [&](std::size_t i) {
    const auto low = static_cast<unsigned char>(text.bytes[i * unit]);
    return (low == ' ' || low == '\n') && (unit == 1 || text.bytes[i * unit + 1] == 0);
  };
  while (end > 0 && !blankAt(end - 1)) --end;
  text.bytes.resize(end * unit);
  text.bytes.append(2, '\0');
  return text;
}

std::unique_ptr<char[]> FreshOutput(std::int32_t units, const char* format) {
  // Left uninitialised: only the pages a conversion writes become resident.
  return std::unique_ptr<char[]>(new char[static_cast<std::size_t>(units) * UnitBytes(format)]);
}

// What one round in a child measured.
struct Round {
  double seconds = -1;
  double outputBytes = 0;
  std::uint64_t hash = 0;
  double growth = 0;
};

std::string Encode(const Round& round) {
  std::ostringstream s;
  s.precision(17);
  s << round.seconds << ' ' << round.outputBytes << ' ' << round.hash << ' ' << round.growth;
  return s.str();
}

Round Decode(const std::optional<std::string>& text) {
  Round round;
  if (!text) return round;
  std::istringstream s(*text);
  s >> round.seconds >> round.outputBytes >> round.hash >> round.growth;
  return round;
}

// Reads a byte of every page of the text. A process that has read its input
// has touched every page of it; a forked child shares its parent's pages
// but, on a virtual machine, pays a trap on its first touch of each.
void TouchPages(const Text& text) {
  constexpr std::size_t kPageBytes = 4096;
  const auto* bytes = static_cast<const volatile unsigned char*>(text.Data());
  unsigned sum = 0;
  for (std::size_t i = 0; i < text.bytes.size(); i += kPageBytes) sum += bytes[i];
  benchmark::DoNotOptimize(sum);
}

// A fresh process: load, size query, fresh output, one conversion.
Round ColdRound(const Text& input, const Conversion& c) {
  return Decode(tvl::platform::RunInChildProcess([&] {
    // Untimed, as reading the input is in a fresh process.
    TouchPages(input);
    // The child inherits the parent's peak: it starts from what it holds.
    tvl::platform::ResetPeakResident();
    const std::int64_t peakBefore = tvl::platform::PeakResidentBytes();
    const auto start = Clock::now();
    const tvl::host::Plugin plugin(c.plugin->path);
    const std::int32_t size = plugin.SizeQuery(input.Data(), c.in, c.out);
    if (!plugin.IsValid() || size <= 0) return std::string("-1 0 0 0");
    const auto output = FreshOutput(size, c.out);
    const std::int32_t length = plugin.Convert(input.Data(), c.in, output.get(), c.out, size);
    Round round;
    round.seconds = SecondsSince(start);
    round.growth = static_cast<double>(tvl::platform::PeakResidentBytes() - peakBefore);
    round.outputBytes = static_cast<double>(length) * static_cast<double>(UnitBytes(c.out));
    round.hash = Fnv1a(output.get(), static_cast<std::size_t>(round.outputBytes));
    return Encode(round);
  }));
}

// One process: load, one untimed conversion, then the timed ones into the
// same buffer; the time is per conversion.
Round WarmRound(const Text& input, const Conversion& c) {
  return Decode(tvl::platform::RunInChildProcess([&] {
    const tvl::host::Plugin plugin(c.plugin->path);
    const std::int32_t size = plugin.SizeQuery(input.Data(), c.in, c.out);
    if (!plugin.IsValid() || size <= 0) return std::string("-1 0 0 0");
    const auto output = FreshOutput(size, c.out);
    std::int32_t length = plugin.Convert(input.Data(), c.in, output.get(), c.out, size);
    const auto start = Clock::now();
    for (int i = 0; i < kWarmConversions; ++i)
      length = plugin.Convert(input.Data(), c.in, output.get(), c.out, size);
    Round round;
    round.seconds = SecondsSince(start) / kWarmConversions;
    round.outputBytes = static_cast<double>(length) * static_cast<double>(UnitBytes(c.out));
    round.hash = Fnv1a(output.get(), static_cast<std::size_t>(round.outputBytes));
    return Encode(round);
  }));
}

std::string HashLabel(std::uint64_t hash) {
  char label[32];
  std::snprintf(label, sizeof label, "hash=%016llx", static_cast<unsigned long long>(hash));
  return label;
}

std::string NameOf(const Conversion& c, const char* what) {
  return c.plugin->label + c.in + ">" + c.out + "/" + what;
}

void AddStatistics(benchmark::internal::Benchmark* b) {
  b->Repetitions(kRounds)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// A round of a child process: its time is the benchmark's manual time.
void RegisterRounds(const Conversion& c, const Text& input, const char* what,
                    Round (*run)(const Text&, const Conversion&)) {
  auto* b = benchmark::RegisterBenchmark(NameOf(c, what).c_str(), [&input, c, run](benchmark::State& state) {
    Round round;
    for (auto _ : state) {
      round = run(input, c);
      if (round.seconds < 0) {
        state.SkipWithError("the plugin cannot be loaded or converts nothing");
        break;
      }
      state.SetIterationTime(round.seconds);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Size()));
    state.SetLabel(HashLabel(round.hash));
  });
  AddStatistics(b->UseManualTime()->Iterations(1));
}

// The stages of one conversion with the engine's own converters, whole
// text at a time, each into a buffer reused across iterations.
class Stages {
 public:
  Stages(const Conversion& c, const Text& input)
      : m_input(input), m_normalize(std::make_unique<tvl::TvlCode_Normalize>()) {
    m_script = c.plugin->script;
    tvl::FillScriptNormalize(*m_script, *m_normalize);
    m_reader = MakeConverter(RowOf(c.in).reader);
    m_writer = MakeConverter(RowOf(c.out).writer);
    m_size = static_cast<int>(tvl::GetBufferSize(static_cast<std::int64_t>(input.Size())));
    m_code.assign(static_cast<std::size_t>(m_size), 0);
    m_normal.assign(static_cast<std::size_t>(m_size), 0);
    m_output.assign(static_cast<std::size_t>(m_size) * 2, 0);
  }

  bool Usable() const { return m_reader && m_writer; }
  void Read() {
    m_reader->BeginConversion({});
    m_reader->Read(m_input.Data(), -1, m_code.data(), m_size);
  }
  void Normalize() {
    tvl::Normalize(*m_normalize, m_code.data(), -1, m_normal.data(), m_size, &m_normalLength);
  }
  void Write() {
    m_writer->BeginConversion({});
    m_writer->Write(m_normal.data(), m_normalLength, m_output.data(), m_size);
  }

 private:
  std::unique_ptr<tvl::TextConverter> MakeConverter(tvl::ConverterFactory factory) const {
    return factory ? factory(*m_script, *m_normalize) : nullptr;
  }

  const Text& m_input;
  const tvl::ScriptDefinition* m_script = nullptr;
  std::unique_ptr<tvl::TvlCode_Normalize> m_normalize;
  std::unique_ptr<tvl::TextConverter> m_reader;
  std::unique_ptr<tvl::TextConverter> m_writer;
  int m_size = 0;
  int m_normalLength = 0;
  std::vector<tvl::TvlUnit> m_code;
  std::vector<tvl::TvlUnit> m_normal;
  std::vector<char> m_output;
};

void RegisterStage(const Conversion& c, const Text& input, const char* what,
                   void (Stages::*stage)()) {
  auto* b = benchmark::RegisterBenchmark(NameOf(c, what).c_str(), [&input, c, stage](benchmark::State& state) {
    Stages stages(c, input);
    if (!stages.Usable()) {
      state.SkipWithError("no reader or writer");
      return;
    }
    stages.Read();
    stages.Normalize();
    for (auto _ : state) (stages.*stage)();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(input.Size()));
  });
  AddStatistics(b->MinTime(0.2));
}

// The machine's limit for this kind of work: one byte written per input
// byte, from a table indexed by that byte, into a buffer reused across
// iterations.
void RegisterByteTableLoop(const Conversion& c, const Text& input) {
  auto* b = benchmark::RegisterBenchmark(NameOf(c, "limit").c_str(), [&input](benchmark::State& state) {
    std::array<unsigned char, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i * 7 + 1);
    const auto* in = static_cast<const unsigned char*>(input.Data());
    const std::size_t n = input.Size();
    std::vector<unsigned char> out(n);
    for (auto _ : state) {
      for (std::size_t i = 0; i < n; ++i) out[i] = table[in[i]];
      benchmark::DoNotOptimize(out.data());
      benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(n));
  });
  AddStatistics(b->MinTime(0.2));
}

// What a conversion's memory rounds measured, by input size.
struct MemoryFigures {
  std::vector<Round> rounds;
};

std::map<std::string, MemoryFigures> MeasureMemory() {
  std::map<std::string, MemoryFigures> figures;
  for (const Conversion& c : Conversions()) {
    MemoryFigures& f = figures[NameOf(c, "")];
    for (std::size_t bytes : kMemoryBytes) f.rounds.push_back(ColdRound(Shuffled(c, bytes), c));
  }
  return figures;
}

// Keeps the aggregates of every run for the summary after the console table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate) continue;
      const auto rate = run.counters.find("bytes_per_second");
      if (rate == run.counters.end()) continue;
      m_rates[run.run_name.function_name][run.aggregate_name] = rate->second.value / kMB;
      m_labels[run.run_name.function_name] = run.report_label;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // "median (min–max)" in MB/s, or "-" when not measured.
  std::string Rate(const std::string& name) const {
    const auto found = m_rates.find(name);
    if (found == m_rates.end()) return "-";
    const auto& r = found->second;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f (%.0f-%.0f)", Get(r, "median"), Get(r, "min"), Get(r, "max"));
    return text;
  }
  double Median(const std::string& name) const {
    const auto found = m_rates.find(name);
    return found == m_rates.end() ? 0 : Get(found->second, "median");
  }
  std::string Label(const std::string& name) const {
    const auto found = m_labels.find(name);
    return found == m_labels.end() ? "" : found->second;
  }

 private:
  static double Get(const std::map<std::string, double>& r, const char* key) {
    const auto found = r.find(key);
    return found == r.end() ? 0 : found->second;
  }
  std::map<std::string, std::map<std::string, double>> m_rates;
  std::map<std::string, std::string> m_labels;
};

void PrintSummary(const SummaryReporter& reporter, const std::map<std::string, MemoryFigures>& memory) {
  std::printf("\nMB/s of input, median (min-max) of %d interleaved rounds; the shuffled words\n", kRounds);
  std::printf("but for \"repeated\"; \"limit\": a byte-table loop over the same input, and warm/limit\n");
  std::printf("%-26s %-16s %-16s %-16s %-7s %-16s %-16s %-14s %-14s %-14s %s\n", "conversion", "warm",
              "warm before", "limit", "share", "warm repeated", "cold", "read", "normalize", "write",
              "output");
  for (const Conversion& c : Conversions()) {
    const Conversion before{c.in, c.out, &baseline};
    char share[16] = "-";
    const double limit = reporter.Median(NameOf(c, "limit"));
    if (limit > 0) std::snprintf(share, sizeof share, "%.2f", reporter.Median(NameOf(c, "warm")) / limit);
    std::printf("%-26s %-16s %-16s %-16s %-7s %-16s %-16s %-14s %-14s %-14s %s\n", NameOf(c, "").c_str(),
                reporter.Rate(NameOf(c, "warm")).c_str(),
                HasBaseline(c) ? reporter.Rate(NameOf(before, "warm")).c_str() : "-",
                reporter.Rate(NameOf(c, "limit")).c_str(), share,
                reporter.Rate(NameOf(c, "warm repeated")).c_str(), reporter.Rate(NameOf(c, "cold")).c_str(),
                reporter.Rate(NameOf(c, "read")).c_str(), reporter.Rate(NameOf(c, "normalize")).c_str(),
                reporter.Rate(NameOf(c, "write")).c_str(), reporter.Label(NameOf(c, "warm")).c_str());
  }
  if (memory.empty()) return;
  std::printf("\nPeak resident memory growth of one cold conversion, MB (output written, MB)\n");
  std::printf("%-26s %-20s %-20s %-20s\n", "conversion", "1 MB in", "5 MB in", "50 MB in");
  for (const Conversion& c : Conversions()) {
    std::printf("%-26s", NameOf(c, "").c_str());
    for (const Round& round : memory.at(NameOf(c, "")).rounds) {
      char cell[40];
      std::snprintf(cell, sizeof cell, "%.1f (%.1f)", round.growth / kMB, round.outputBytes / kMB);
      std::printf(" %-20s", cell);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Rounds of all benchmarks are interleaved unless the command line says
  // otherwise.
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  const char* baselinePath = std::getenv("TVL_BENCH_BASELINE");
  baseline.path = baselinePath ? baselinePath : "";
  baseline.script = FirstPlugin().script;
  if (ReadSample().empty()) {
    std::fprintf(stderr, "cannot read %s\n", TVL_PHONETIC_SAMPLE);
    return 1;
  }
  // Measured first, while this process is small and has no converter built;
  // TVL_BENCH_MEMORY=0 leaves it out, for quicker runs of speed alone.
  const char* memoryWanted = std::getenv("TVL_BENCH_MEMORY");
  const bool measureMemory = !memoryWanted || std::string(memoryWanted) != "0";
  const auto memory = measureMemory ? MeasureMemory() : std::map<std::string, MemoryFigures>{};

  // Static: the registered benchmarks refer to the inputs until the end.
  static std::vector<Text> inputs;
  inputs.reserve(2 * Conversions().size());
  for (const Conversion& c : Conversions()) {
    const Text& input = inputs.emplace_back(Shuffled(c, kTimedBytes));
    const Text& repeated = inputs.emplace_back(Repeated(c, kTimedBytes));
    RegisterRounds(c, input, "warm", WarmRound);
    RegisterRounds(c, repeated, "warm repeated", WarmRound);
    if (HasBaseline(c))
      RegisterRounds(Conversion{c.in, c.out, &baseline}, input, "warm", WarmRound);
    RegisterByteTableLoop(c, input);
    RegisterRounds(c, input, "cold", ColdRound);
    RegisterStage(c, input, "read", &Stages::Read);
    RegisterStage(c, input, "normalize", &Stages::Normalize);
    RegisterStage(c, input, "write", &Stages::Write);
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter, memory);
  benchmark::Shutdown();
  return 0;
}
