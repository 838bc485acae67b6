// The service's exported calls.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "common/Settings.h"
#include "platform/message_box.h"
#include "platform/temp_file.h"
#include "platform/output_file.h"
#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/DocumentSorter.h"
#include "tvl_util/OrderedWork.h"
#include "tvl_util/ScriptRuns.h"
#include "tvl_util/tvl_util.h"

namespace tvl::util {
namespace {

// The plugins stay loaded from BeginService to EndService; a call made
// outside them loads its own.
std::unique_ptr<ScriptPlugins> g_plugins;

int Report(const Failure& failure) {
  platform::PrintMessageLine(GetProgramFileName() + ": " + failure.message);
  return failure.code;
}

// What rewrites the converted text before it is written, if anything does.
struct Rewriter {
  TvlRewriteText rewrite = nullptr;
  void* state = nullptr;
};

// The output, through the rewriter when there is one. Every program's
// output goes through it.
class OutputFile {
 public:
  OutputFile(const std::string& path, Failure& failure, Rewriter rewriter = {})
      : m_path(path), m_file(path, ".tvl"), m_rewriter(rewriter) {
    if (!m_file.IsOpen()) SetFailure(failure);
  }
  void Write(std::string_view bytes, Failure& failure) {
    if (failure) return;
    if (!m_rewriter.rewrite) {
      if (!m_file.Write(bytes.data(), bytes.size())) SetFailure(failure);
      return;
    }
    if (!m_rewriter.rewrite(m_rewriter.state, bytes.data(), bytes.size(), &WriteOut, this))
      SetRewriteFailure(failure);
  }
  // The rewriter's end of the text, then the text into its place.
  void Commit(Failure& failure) {
    if (!failure && m_rewriter.rewrite &&
        !m_rewriter.rewrite(m_rewriter.state, nullptr, 0, &WriteOut, this))
      SetRewriteFailure(failure);
    if (!failure && !m_file.Commit()) SetFailure(failure);
  }

 private:
  static int WriteOut(void* output, const char* bytes, std::size_t count) {
    OutputFile& self = *static_cast<OutputFile*>(output);
    self.m_writeFailed = !self.m_file.Write(bytes, count);
    return self.m_writeFailed ? 0 : 1;
  }
  void SetFailure(Failure& failure, const std::string& why) {
    failure.Set(TVL_UTIL_UNWRITABLE_OUTPUT, "cannot write '" + m_path + "': " + why);
  }
  void SetFailure(Failure& failure) { SetFailure(failure, m_file.ErrorText()); }
  // A rewriter that stops with the file intact has given up on the text.
  void SetRewriteFailure(Failure& failure) {
    if (m_writeFailed) return SetFailure(failure);
    SetFailure(failure, "the text could not be rewritten");
  }
  std::string m_path;
  platform::OutputFile m_file;
  Rewriter m_rewriter;
  bool m_writeFailed = false;  // a write of the rewriter's text failed
};

int Finish(const Failure& failure) { return failure ? Report(failure) : TVL_UTIL_OK; }

// Finishes a conversion that left characters of its input out: the output
// stands, and the user learns what is missing from it.
int Finish(const Failure& failure, const LeftOut& leftOut) {
  const std::string warning = leftOut.Warning();
  if (!failure && !warning.empty())
    platform::PrintMessageLine(GetProgramFileName() + ": warning: " + warning);
  return Finish(failure);
}

// The characters of a whole text that the plugins' readers leave out,
// looked for in pieces of about a conversion's size.
void FindLeftOut(ScriptPlugins& plugins, std::string_view text, LeftOut& leftOut) {
  DocumentConverter converter(plugins, ConversionRequest{});
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n', std::min(text.size() - 1, kPieceBytes));
    const std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    converter.CheckScriptText(text.substr(0, end), leftOut);
    text.remove_prefix(end);
  }
}

// A piece of the document on its way through the stages of a conversion;
// the pieces go round, so their buffers are allocated once.
struct DocumentPiece {
  std::string text;
  std::vector<Run> runs;  // of text
  ConvertedText converted;
  std::string utf8;
};

// Pieces this large make the cost of a plugin call vanish, and small enough
// that a piece and its output stay in the processor's caches.
constexpr std::size_t kConversionPieceBytes = 128 * 1024;
// The notation of a document's Latin text is chosen from this much of its
// start, so that the conversion need not wait for the whole document.
constexpr std::size_t kNotationSampleBytes = 1024 * 1024;
// The plugins convert on several threads at once, each call in a context
// of its own; the plugin calls are most of a conversion's time.
constexpr std::size_t kConvertingThreads = 3;
// Enough that neither the reading nor the writing thread keeps a
// converting thread waiting; the memory of a conversion is bounded by them.
constexpr std::size_t kPiecesInHand = 2 * kConvertingThreads + 2;

// The first failure of any stage, in the order they happened.
class SharedFailure {
 public:
  void Take(const Failure& failure) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (failure) m_failure.Set(failure.code, failure.message);
  }
  Failure Get() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
  }

 private:
  std::mutex m_mutex;
  Failure m_failure;
};

// Reading, converting and writing go on at once: this thread reads and cuts
// the text into runs, a few make the plugin calls and encode their output,
// one writes the pieces in order.
int Convert(ScriptPlugins& plugins, const char* inFile, const char* outFile, const char* script,
            int outType, int retainLatin, Rewriter rewriter) {
  Failure failure;
  ConversionRequest request{0, outType, retainLatin != 0};
  if (!FindScriptName(script ? script : "", request.targetScript)) {
    failure.Set(TVL_UTIL_UNKNOWN_SCRIPT, "unknown script '" + std::string(script ? script : "") +
                                             "'; known are " + KnownScriptNames());
    return Finish(failure);
  }
  DocumentReader reader(kConversionPieceBytes);
  if (!reader.Open(inFile, failure)) return Finish(failure);
  if (!request.retainLatin && request.targetScript != 0) {
    request.latinNotation = ChooseLatinNotation(reader.LookAhead(kNotationSampleBytes, failure));
    if (failure) return Finish(failure);
  }
  OutputFile output(outFile, failure, rewriter);
  if (failure) return Finish(failure);

  std::vector<DocumentPiece> pieces(kPiecesInHand);
  std::vector<DocumentConverter> converters;  // one for each converting thread
  converters.reserve(kConvertingThreads);
  for (std::size_t i = 0; i < kConvertingThreads; ++i) converters.emplace_back(plugins, request);
  SharedFailure shared;
  LeftOut leftOut;  // in the document's order, by the writing thread
  const auto read = [&](DocumentPiece& piece) {
    Failure readFailure;
    if (!reader.NextPiece(piece.text, readFailure)) {
      shared.Take(readFailure);  // none at the end of the text
      return false;
    }
    piece.runs = SplitIntoRuns(piece.text);
    return true;
  };
  const auto convert = [&](DocumentPiece& piece, std::size_t worker) {
    Failure convertFailure;
    piece.converted.Clear();
    if (!converters[worker].ConvertRuns(piece.text, piece.runs, piece.converted,
                                        convertFailure)) {
      shared.Take(convertFailure);
      return false;
    }
    piece.utf8.clear();
    piece.converted.AppendTo(piece.utf8);
    return true;
  };
  const auto write = [&](DocumentPiece& piece) {
    Failure writeFailure;
    leftOut.Add(piece.converted.LeftOutOfIt());
    output.Write(piece.utf8, writeFailure);
    shared.Take(writeFailure);
    return !writeFailure;
  };
  RunInOrder(pieces, kConvertingThreads, read, convert, write);
  failure = shared.Get();
  output.Commit(failure);
  return Finish(failure, leftOut);
}

int Sort(ScriptPlugins& plugins, const char* inFile, const char* outFile, int ascending,
         int unicodeOut) {
  Failure failure;
  LeftOut leftOut;
  try {
    OutputFile output(outFile, failure);
    if (failure) return Finish(failure);
    SortRequest request;
    request.ascending = ascending != 0;
    request.unicodeOut = unicodeOut != 0;
    // Sorted runs go beside the output, where there is room for it.
    request.scratchFolder = platform::FolderOfPath(outFile);
    // Each part's own look at its script text while its keys are made.
    request.checkText = [&](std::string_view text) { FindLeftOut(plugins, text, leftOut); };
    const auto write = [&](const std::string& bytes) {
      output.Write(bytes, failure);
      return !failure;
    };
    if (SortLines(plugins, inFile, request, write, failure)) output.Commit(failure);
  } catch (const std::bad_alloc&) {
    failure.Set(TVL_UTIL_OUT_OF_MEMORY, std::string("not enough memory to sort '") + inFile +
                                            "'; the output is left as it was");
  } catch (const std::system_error& error) {  // no thread could be started
    failure.Set(TVL_UTIL_OUT_OF_MEMORY, std::string("not enough memory to sort '") + inFile +
                                            "' (" + error.what() + "); the output is left as it was");
  }
  return Finish(failure, leftOut);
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
  // Temporary files of a sort or a conversion go with the run when a signal ends it.
  tvl::platform::RemoveTempFilesOnSignals();
  tvl::util::g_plugins = std::make_unique<ScriptPlugins>();
  return 0;
}

extern "C" int ConvertDocument(const char* inFile, const char* outFile, const char* script,
                               int outType, int retainLatin) {
  return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
    return tvl::util::Convert(plugins, inFile, outFile, script, outType, retainLatin, {});
  });
}

extern "C" int ConvertDocumentRewritten(const char* inFile, const char* outFile,
                                        const char* script, int outType, int retainLatin,
                                        TvlRewriteText rewrite, void* rewriter) {
  return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
    return tvl::util::Convert(plugins, inFile, outFile, script, outType, retainLatin,
                              {rewrite, rewriter});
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
