// Several threads converting at once through one loaded plugin, as a host
// with worker threads does: every call must give exactly what it gives
// alone, with the properties stored before it, whichever of the plugin's
// conversion contexts runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/tvl_host.h"

namespace tvl::test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 3;

struct Job {
  const char* name;
  std::string input;  // NUL-terminated at the input format's width
  const char* inFormat;
  const char* outFormat;
};

// The output's bytes whatever its unit width, and what TvlConvert returned.
struct Output {
  std::int32_t result = 0;
  std::string bytes;
  bool operator==(const Output&) const = default;
};

Output Run(const host::Plugin& plugin, const Job& job) {
  Output output;
  if (host::UnitBytesOfFormat(job.outFormat) == 2) {
    const std::u16string units =
        plugin.ConvertToUtf16(job.input.data(), job.inFormat, job.outFormat, &output.result);
    output.bytes.assign(reinterpret_cast<const char*>(units.data()), units.size() * 2);
  } else {
    output.bytes =
        plugin.ConvertToBytes(job.input.data(), job.inFormat, job.outFormat, &output.result);
  }
  return output;
}

std::string NulTerminated(std::string bytes, int unitBytes) {
  bytes.append(static_cast<std::size_t>(unitBytes), '\0');
  return bytes;
}

// The sample repeated past the plugin's piece size, so that a conversion
// runs over several pieces in its context.
std::string LongPhonetic() {
  std::ifstream file(TVL_SAMPLES_DIR "/grantha_phonetic.txt", std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string text;
  while (!sample.empty() && text.size() < 150'000) text += sample;
  return text;
}

// Texts in several formats, made through the plugin itself, and the pairs
// they are converted by; the Braille and Inscript texts depend on the
// properties.
std::vector<Job> MakeJobs(const host::Plugin& plugin) {
  const std::string phonetic = NulTerminated(LongPhonetic(), 1);
  const Job toUnicode{"phonetic to Unicode", phonetic, "PHONETIC", "UNICODE"};
  const Job toCode{"phonetic to TvlCode", phonetic, "PHONETIC", "TVLCODE"};
  const std::string unicode = NulTerminated(Run(plugin, toUnicode).bytes, 2);
  const std::string code = NulTerminated(Run(plugin, toCode).bytes, 1);
  const std::string numbers = NulTerminated("1984 saH 2.5 grAmaH (7) = 12 ||\n", 1);
  const std::string keys = NulTerminated("k#b! kl bk% ! b", 1);
  return {
      toUnicode,
      {"Unicode to phonetic", unicode, "UNICODE", "PHONETIC"},
      {"Unicode to ISO 15919", unicode, "UNICODE", "ISO15919"},
      {"TvlCode to 8-bit ISO 15919", code, "TVLCODE", "ISO15919_ANSI"},
      {"phonetic to sort keys", phonetic, "PHONETIC", "COLLCODE"},
      {"phonetic to Braille", NulTerminated(std::string(numbers.c_str()) + phonetic, 1),
       "PHONETIC", "BRAILLE"},
      {"numbers to Braille", numbers, "PHONETIC", "BRAILLE"},
      {"Inscript keys to Unicode", keys, "INSCRIPT", "UNICODE"},
  };
}

std::vector<Output> RunAlone(const host::Plugin& plugin, const std::vector<Job>& jobs) {
  std::vector<Output> outputs;
  for (const Job& job : jobs) outputs.push_back(Run(plugin, job));
  return outputs;
}

// Each thread runs every job kRounds times, starting at a job of its own;
// returns the names of the jobs whose output differed from expected.
std::vector<std::string> RunAtOnce(const host::Plugin& plugin, const std::vector<Job>& jobs,
                                   const std::vector<Output>& expected) {
  std::mutex mutex;
  std::vector<std::string> differing;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t n = 0; n < kRounds * jobs.size(); ++n) {
        const std::size_t j = (t + n) % jobs.size();
        if (Run(plugin, jobs[j]) == expected[j]) continue;
        const std::lock_guard<std::mutex> lock(mutex);
        differing.push_back(jobs[j].name);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return differing;
}

TEST(ConcurrentConversions, GiveTheOutputsOfOneThreadWithTheStoredProperties) {
  const host::Plugin plugin(TVL_GRAAPI_PATH);
  ASSERT_TRUE(plugin.IsValid()) << plugin.LastError();
  const std::vector<Job> jobs = MakeJobs(plugin);
  const std::vector<Output> plain = RunAlone(plugin, jobs);

  // Stored while the plugin has one context: those built later for the
  // threads must take them too.
  plugin.SetProperty("TVL_KEY_BRL_NEMETH", "TRUE");
  plugin.SetProperty("TVL_KEY_LANGUAGE", "Marathi");
  const std::vector<Output> first = RunAlone(plugin, jobs);
  EXPECT_NE(first[6], plain[6]) << "the Braille property changes nothing";
  EXPECT_NE(first[7], plain[7]) << "the language changes nothing";
  const std::vector<std::string> firstDiffering = RunAtOnce(plugin, jobs, first);
  EXPECT_TRUE(firstDiffering.empty()) << firstDiffering.size() << " outputs differ, the first: "
                                      << firstDiffering.front();

  // Stored once every context is built: each must follow.
  plugin.SetProperty("TVL_KEY_BRL_NEMETH", "FALSE");
  plugin.SetProperty("TVL_KEY_BRL_SUBSCRIPT", "TRUE");
  plugin.SetProperty("TVL_KEY_LANGUAGE", "Bengali");
  const std::vector<Output> second = RunAlone(plugin, jobs);
  EXPECT_NE(second[6], first[6]);
  EXPECT_NE(second[7], first[7]);
  const std::vector<std::string> differing = RunAtOnce(plugin, jobs, second);
  EXPECT_TRUE(differing.empty()) << differing.size() << " outputs differ, the first: "
                                 << differing.front();
}

}  // namespace
}  // namespace tvl::test
