#include "tvl_util/ConversionPipeline.h"

#include <mutex>
#include <string>
#include <vector>

#include "tvl_util/OrderedWork.h"
#include "tvl_util/ScriptRuns.h"

namespace tvl::util {
namespace {

// A piece of the document on its way through the stages of a conversion;
// the pieces go round, so their buffers are allocated once.
struct DocumentPiece {
  std::string text;
  std::vector<Run> runs;  // of text
  ConvertedText converted;
  std::string utf8;
};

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

}  // namespace

bool ConvertInPieces(ScriptPlugins& plugins, const ConversionRequest& request,
                     DocumentReader& reader, const WriteConverted& write, LeftOut& leftOut,
                     std::size_t& readIsosWay, Failure& failure) {
  std::vector<DocumentPiece> pieces(kPiecesInHand);
  std::vector<DocumentConverter> converters;  // one for each converting thread
  converters.reserve(kConvertingThreads);
  for (std::size_t i = 0; i < kConvertingThreads; ++i) converters.emplace_back(plugins, request);
  SharedFailure shared;
  const auto readPiece = [&](DocumentPiece& piece) {
    Failure readFailure;
    if (!reader.NextPiece(piece.text, readFailure)) {
      shared.Take(readFailure);  // none at the end of the text
      return false;
    }
    piece.runs = SplitIntoRuns(piece.text);
    return true;
  };
  const auto convertPiece = [&](DocumentPiece& piece, std::size_t worker) {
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
  // leftOut and readIsosWay in the document's order, by the writing thread alone.
  const auto writePiece = [&](DocumentPiece& piece) {
    Failure writeFailure;
    leftOut.Add(piece.converted.LeftOutOfIt());
    readIsosWay += piece.converted.ReadIsosWay();
    if (write(piece.utf8, writeFailure)) return true;
    shared.Take(writeFailure);
    return false;
  };
  RunInOrder(pieces, kConvertingThreads, readPiece, convertPiece, writePiece);
  const Failure first = shared.Get();
  if (first) failure.Set(first.code, first.message);
  return !first;
}

}  // namespace tvl::util
