// The service's exported calls.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Settings.h"
#include "common/Utf.h"
#include "platform/folders.h"
#include "platform/message_line.h"
#include "platform/temp_file.h"
#include "tvl_util/ConversionPipeline.h"
#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/DocumentSorter.h"
#include "tvl_util/LineOrder.h"
#include "tvl_util/OrderedWork.h"
#include "tvl_util/ServiceOutput.h"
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

int Finish(const Failure& failure) { return failure ? Report(failure) : TVL_UTIL_OK; }

void Warn(const std::string& warning) {
  platform::PrintMessageLine(GetProgramFileName() + ": warning: " + warning);
}

// Finishes a conversion that left characters of its input out: the output
// stands, and the user learns what is missing from it.
int Finish(const Failure& failure, const LeftOut& leftOut) {
  const std::string warning = leftOut.Warning();
  if (!failure && !warning.empty()) Warn(warning);
  return Finish(failure);
}

// The characters of a whole text that the plugins' readers leave out,
// looked for in pieces of about a conversion's size on all cores, and
// counted in the pieces' order as one look through the whole text counts.
void FindLeftOut(ScriptPlugins& plugins, std::string_view text, LeftOut& leftOut) {
  struct Piece {
    explicit Piece(ScriptPlugins& piecePlugins) : converter(piecePlugins, ConversionRequest{}) {}
    DocumentConverter converter;
    std::string_view text;
    LeftOut found;
  };
  std::vector<Piece> pieces;
  pieces.reserve(SortThreads());
  for (std::size_t i = 0; i < SortThreads(); ++i) pieces.emplace_back(plugins);
  std::string_view rest = text;
  const auto fill = [&](Piece& piece) {
    if (rest.empty()) return false;
    const std::size_t lineEnd = rest.find('\n', std::min(rest.size() - 1, kPieceBytes));
    const std::size_t end = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
    piece.text = rest.substr(0, end);
    piece.found.Clear();
    piece.found.KeepForLater();
    rest.remove_prefix(end);
    return true;
  };
  const auto check = [](Piece& piece) { piece.converter.CheckScriptText(piece.text, piece.found); };
  std::size_t counted = 0;  // bytes of the text whose pieces are counted
  const auto count = [&](Piece& piece) {
    leftOut.Add(piece.found);
    counted = static_cast<std::size_t>(piece.text.data() + piece.text.size() - text.data());
    return true;
  };
  if (pieces.size() > 1) {
    try {
      RunInOrder(pieces, fill, check, count);
      return;
    } catch (const std::system_error&) {
      rest = text.substr(counted);  // no thread could be started: the rest on this one
    }
  }
  while (fill(pieces[0])) {
    check(pieces[0]);
    count(pieces[0]);
  }
}

// The notation of a document's Latin text is chosen from this much of its
// start, so that the conversion need not wait for the whole document.
constexpr std::size_t kNotationSampleBytes = 1024 * 1024;

// "ō (U+014D)": a letter as it is written, and its code points.
std::string LetterWithCodes(std::string_view utf8) {
  std::string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    char code[16];
    std::snprintf(code, sizeof code, "%sU+%04X", codes.empty() ? "" : " ",
                  static_cast<unsigned>(DecodeUtf8(utf8, i)));
    codes += code;
  }
  return std::string(utf8) + " (" + codes + ")";
}

// Why a document was read as ISO 15919, where IAST would have read some of
// its letters otherwise.
std::string IsoReadingWarning(const std::string& letter, unsigned long long at,
                              std::size_t readIsosWay) {
  const bool one = readIsosWay == 1;
  return "the Latin text is read as ISO 15919 for its " + letter + " at byte " +
         std::to_string(at) + ": " + std::to_string(readIsosWay) + (one ? " letter" : " letters") +
         " of ṛ ṝ ḷ ḹ, which IAST reads otherwise, " +
         (one ? "was" : "were") + " read as ISO 15919 reads " + (one ? "it" : "them");
}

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
  std::string isoLetter;  // the letter that made the text ISO 15919
  unsigned long long isoLetterAt = 0;
  if (!request.retainLatin && request.targetScript != 0) {
    const std::string_view sample = reader.LookAhead(kNotationSampleBytes, failure);
    if (failure) return Finish(failure);
    const NotationChoice choice = ChooseLatinNotation(sample);
    request.latinNotation = choice.notation;
    isoLetter = LetterWithCodes(sample.substr(choice.letterAt, choice.letterLength));
    isoLetterAt = reader.FileOffsetOf(choice.letterAt);
  }
  OutputFile output(outFile, failure, rewriter);
  if (failure) return Finish(failure);

  LeftOut leftOut;
  std::size_t readIsosWay = 0;
  const auto write = [&](std::string_view bytes, Failure& writeFailure) {
    output.Write(bytes, writeFailure);
    return !writeFailure;
  };
  ConvertInPieces(plugins, request, reader, write, leftOut, readIsosWay, failure);
  output.Commit(failure);
  if (!failure && readIsosWay > 0) Warn(IsoReadingWarning(isoLetter, isoLetterAt, readIsosWay));
  return Finish(failure, leftOut);
}

int Sort(ScriptPlugins& plugins, const char* inFile, const char* outFile, int ascending,
         int unicodeOut) {
  Failure failure;
  LeftOut leftOut;
  OutputFile output(outFile, failure);
  if (failure) return Finish(failure);
  SortRequest request;
  request.ascending = ascending != 0;
  request.unicodeOut = unicodeOut != 0;
  std::string budgetWarning;
  request.memoryBudget = SortMemoryBudget(&budgetWarning);
  if (!budgetWarning.empty())
    platform::PrintMessageLine(GetProgramFileName() + ": warning: " + budgetWarning);
  // Sorted runs go where temporary files go, as sort's do.
  request.scratchFolder = platform::GetTempFolder();
  // Each part's own look at its script text while its keys are made.
  request.checkText = [&](std::string_view text) { FindLeftOut(plugins, text, leftOut); };
  const auto write = [&](const std::string& bytes) {
    output.Write(bytes, failure);
    return !failure;
  };
  if (SortLines(plugins, inFile, request, write, failure)) output.Commit(failure);
  return Finish(failure, leftOut);
}

// Reported without anything more allocated than the message itself, and
// without it when even that fails.
int ReportNoMemory(const char* verb, const char* inFile, const char* why) noexcept {
  try {
    std::string message = std::string("not enough memory to ") + verb + " '" +
                          (inFile ? inFile : "") + "'";
    if (why) message.append(" (").append(why).append(")");
    return Report({TVL_UTIL_OUT_OF_MEMORY, message + "; the output is left as it was"});
  } catch (...) {
    platform::PrintMessageLine("not enough memory; the output is left as it was");
    return TVL_UTIL_OUT_OF_MEMORY;
  }
}

// No exception leaves the service: a lack of memory or of threads ends the
// call with its own code once everything the call made, its temporary file
// included, is gone.
template <class Call>
int Guarded(const char* verb, const char* inFile, Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return ReportNoMemory(verb, inFile, nullptr);
  } catch (const std::system_error& error) {  // no thread could be started
    return ReportNoMemory(verb, inFile, error.what());
  } catch (...) {
    platform::PrintMessageLine("stopped by an unexpected fault; the output is left as it was");
    return TVL_UTIL_CONVERSION_FAILED;
  }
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
  try {
    tvl::util::g_plugins = std::make_unique<ScriptPlugins>();
  } catch (...) {
    // Each call then loads its own plugins, and reports what it lacks.
  }
  return 0;
}

extern "C" int ConvertDocument(const char* inFile, const char* outFile, const char* script,
                               int outType, int retainLatin) {
  return tvl::util::Guarded("convert", inFile, [&] {
    return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
      return tvl::util::Convert(plugins, inFile, outFile, script, outType, retainLatin, {});
    });
  });
}

extern "C" int ConvertDocumentRewritten(const char* inFile, const char* outFile,
                                        const char* script, int outType, int retainLatin,
                                        TvlRewriteText rewrite, void* rewriter) {
  return tvl::util::Guarded("convert", inFile, [&] {
    return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
      return tvl::util::Convert(plugins, inFile, outFile, script, outType, retainLatin,
                                {rewrite, rewriter});
    });
  });
}

extern "C" int SortDocument(const char* inFile, const char* outFile, int ascending,
                            int unicodeOut) {
  return tvl::util::Guarded("sort", inFile, [&] {
    return tvl::util::WithPlugins([&](ScriptPlugins& plugins) {
      return tvl::util::Sort(plugins, inFile, outFile, ascending, unicodeOut);
    });
  });
}

extern "C" int EndService(void) {
  tvl::util::g_plugins.reset();
  return 0;
}
