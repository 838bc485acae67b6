// The service's exported calls.
#include <cstdio>
#include <memory>

#include "common/Settings.h"
#include "platform/temp_file.h"
#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/DocumentSorter.h"
#include "tvl_util/tvl_util.h"

namespace tvl::util {
namespace {

// The plugins stay loaded from BeginService to EndService; a call made
// outside them loads its own.
std::unique_ptr<ScriptPlugins> g_plugins;

int Report(const Failure& failure) {
  std::fprintf(stderr, "%s: %s\n", GetProgramFileName().c_str(), failure.message.c_str());
  return failure.code;
}

// The output, written beside its final place and renamed into it at the end.
class OutputFile {
 public:
  OutputFile(const std::string& path, Failure& failure)
      : m_path(path), m_file(platform::FolderOfPath(path), ".tvl", ".tmp") {
    if (!m_file.IsOpen()) SetFailure(failure);
  }
  void Write(const std::string& bytes, Failure& failure) {
    if (!failure && !m_file.Write(bytes.data(), bytes.size())) SetFailure(failure);
  }
  void Commit(Failure& failure) {
    if (!failure && !m_file.ReplaceTarget(m_path)) SetFailure(failure);
  }

 private:
  void SetFailure(Failure& failure) {
    failure.Set(TVL_UTIL_UNWRITABLE_OUTPUT, "cannot write '" + m_path + "': " + m_file.ErrorText());
  }
  std::string m_path;
  platform::TempFile m_file;
};

int Finish(const Failure& failure) { return failure ? Report(failure) : TVL_UTIL_OK; }

int Convert(ScriptPlugins& plugins, const char* inFile, const char* outFile, const char* script,
            int outType, int retainLatin) {
  Failure failure;
  ConversionRequest request{0, outType, retainLatin != 0};
  if (!FindScriptName(script ? script : "", request.targetScript)) {
    failure.Set(TVL_UTIL_UNKNOWN_SCRIPT, "unknown script '" + std::string(script ? script : "") +
                                             "'; known are " + KnownScriptNames());
    return Finish(failure);
  }
  DocumentReader reader;
  if (!reader.Open(inFile, failure)) return Finish(failure);
  OutputFile output(outFile, failure);
  DocumentConverter converter(plugins, request);
  std::string piece, converted;
  while (!failure && reader.NextPiece(piece, failure)) {
    converted.clear();
    if (converter.ConvertText(piece, converted, failure)) output.Write(converted, failure);
  }
  output.Commit(failure);
  return Finish(failure);
}

int Sort(ScriptPlugins& plugins, const char* inFile, const char* outFile, int ascending,
         int unicodeOut) {
  Failure failure;
  DocumentReader reader;
  std::string text;
  if (!reader.Open(inFile, failure) || !reader.ReadAll(text, failure)) return Finish(failure);
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<std::size_t> order;
  {
    PackedLines keys;
    if (!MakeSortKeys(plugins, lines, keys, failure)) return Finish(failure);
    order = SortedOrder(keys, ascending != 0);
  }
  // The lines to write: as they are, or in the 8-bit ISO 15919 encoding.
  PackedLines converted;
  if (!unicodeOut && !MakeAnsiLines(plugins, lines, converted, failure)) return Finish(failure);
  OutputFile output(outFile, failure);
  std::string piece;
  piece.reserve(2 * kPieceBytes);
  for (std::size_t i : order) {
    piece += unicodeOut ? lines[i] : converted[i];
    piece += '\n';
    if (piece.size() >= kPieceBytes) {
      output.Write(piece, failure);
      piece.clear();
    }
  }
  output.Write(piece, failure);
  output.Commit(failure);
  return Finish(failure);
}

template <class Work>
int WithPlugins(Work work) {
  if (g_plugins) return work(*g_plugins);
  ScriptPlugins own;
  return work(own);
}

}  // namespace
}  // namespace tvl::util

using tvl::util::ScriptPlugins;

extern "C" int BeginService(void) {
  tvl::util::g_plugins = std::make_unique<ScriptPlugins>();
  return 0;
}

extern "C" int ConvertDocument(const char* inFile, const char* outFile, const char* script,
                               int outType, int retainLatin) {
  return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
    return tvl::util::Convert(plugins, inFile, outFile, script, outType, retainLatin);
  });
}

extern "C" int SortDocument(const char* inFile, const char* outFile, int ascending,
                            int unicodeOut) {
  return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
    return tvl::util::Sort(plugins, inFile, outFile, ascending, unicodeOut);
  });
}

extern "C" int EndService(void) {
  tvl::util::g_plugins.reset();
  return 0;
}
