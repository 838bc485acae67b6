#pragma once
// Converting text run by run: each run of an Indian script through its
// plugin (read as Unicode, written by the target script's plugin), Latin
// runs kept or read in their notation, other runs kept.
#include <string>
#include <string_view>
#include <vector>

#include "tvl_util/Failure.h"
#include "tvl_util/LatinNotation.h"
#include "tvl_util/LeftOut.h"
#include "tvl_util/ScriptRuns.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

struct ConversionRequest {
  int targetScript = 0;  // a script identifier, or 0 for "each run in its own script"
  int outType = 0;       // TVL_OUT_*
  bool retainLatin = true;
  LatinNotation latinNotation = LatinNotation::Phonetic;  // of Latin text not retained
};

// The script identifier of a script name ("Grantha", any case), 0 for
// "none"; false for a name this service does not know.
bool FindScriptName(std::string_view name, int& scriptId);
// "Kannada, ..., Grantha, none" for messages.
std::string KnownScriptNames();

// Converted text as it comes from the plugins: their UTF-16 output is kept
// as it is, appended straight from the plugin's output, and encoded as UTF-8
// once the whole piece is converted.
class ConvertedText {
 public:
  void Clear();
  // Text that is already UTF-8 (or the bytes of an 8-bit format).
  void AppendBytes(std::string_view bytes);
  void AppendUtf16(std::u16string_view units);
  // The same for the units append(units) adds at the end of units, which
  // saves a copy of the plugins' output; false when append fails.
  template <class Append>
  bool AppendUtf16By(Append append) {
    const std::size_t begin = m_units.size();
    if (!append(m_units)) return false;
    Extend(true, begin, m_units.size() - begin);
    return true;
  }
  // Appends the whole text to out, UTF-16 stretches as UTF-8.
  void AppendTo(std::string& out) const;
  // The characters of the input that were left out of the text.
  LeftOut& LeftOutOfIt() { return m_leftOut; }
  const LeftOut& LeftOutOfIt() const { return m_leftOut; }
  // The letters of ISO 15919 text that IAST reads otherwise.
  void AddReadIsosWay(std::size_t letters) { m_readIsosWay += letters; }
  std::size_t ReadIsosWay() const { return m_readIsosWay; }

 private:
  struct Stretch {
    bool utf16;
    std::size_t begin, length;  // in m_units or m_bytes
  };
  void Extend(bool utf16, std::size_t begin, std::size_t length);

  std::string m_bytes;
  std::u16string m_units;
  std::vector<Stretch> m_stretches;
  LeftOut m_leftOut;
  std::size_t m_readIsosWay = 0;
};

class DocumentConverter {
 public:
  DocumentConverter(ScriptPlugins& plugins, const ConversionRequest& request);

  // Appends the converted text (UTF-8, or the 8-bit output of the 8-bit
  // formats) to out.
  bool ConvertText(std::string_view utf8, std::string& out, Failure& failure);
  // Adds the characters of the Grantha and Tulu text in utf8 that their
  // plugins' readers leave out, converting nothing.
  void CheckScriptText(std::string_view utf8, LeftOut& leftOut);
  // The same, leaving the plugins' UTF-16 output to be encoded later; runs
  // are SplitIntoRuns(text), cut beforehand on another thread.
  bool ConvertRuns(const std::string& text, const std::vector<Run>& runs, ConvertedText& out,
                   Failure& failure);

 private:
  bool ConvertScriptRun(int script, std::string_view text, ConvertedText& out,
                        Failure& failure);
  bool ConvertLatinRun(std::string_view text, bool endsText, ConvertedText& out,
                       Failure& failure);
  // A stretch of a Latin run: through the reader when read, else kept.
  bool ConvertLatinStretch(ScriptPlugin& writer, std::string_view text, bool read, bool endsText,
                           ConvertedText& out, Failure& failure);
  const char* LatinReaderFormat() const;
  bool WriteOut(ScriptPlugin& plugin, const void* input, const char* inFormat,
                ConvertedText& out, Failure& failure);

  ScriptPlugins& m_plugins;
  ReaderChecks m_checks;
  ConversionRequest m_request;
  const char* m_outFormat;
  std::string m_input;   // NUL-terminated copy of a run
  std::string m_tvlCode;
  std::u16string m_wide;
  std::u16string m_iast;
  ConvertedText m_converted;
  std::string m_text;
  std::u16string m_output;  // UTF-16 output of one plugin call
  std::string m_bytesOut;   // 8-bit output of one plugin call
};

}  // namespace tvl::util
