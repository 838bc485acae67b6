// A program that writes trace entries through its module's own log from
// several threads at once, for the tests that need a fresh process: the
// log's path is found once per process. Usage: log_writer THREADS ENTRIES.
// Each entry reads "thread T entry E"; the exit code is 0 when every entry
// was reported written and 1 otherwise.
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/ErrorDump.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int threads = std::atoi(argv[1]);
  const int entries = std::atoi(argv[2]);
  std::atomic<int> lost{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t) {
    writers.emplace_back([t, entries, &lost] {
      for (int e = 0; e < entries; ++e) {
        const std::string text = "thread " + std::to_string(t) + " entry " + std::to_string(e);
        if (tvl::LogTrace(text) != 1) ++lost;
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  return lost == 0 ? 0 : 1;
}
