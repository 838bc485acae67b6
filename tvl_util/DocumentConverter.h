#pragma once
// Converting text run by run: each run of an Indian script through its
// plugin (read as Unicode, written by the target script's plugin), Latin
// runs kept or read as the phonetic notation, other runs kept.
#include <string>
#include <string_view>

#include "tvl_util/Failure.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

struct ConversionRequest {
  int targetScript = 0;  // a script identifier, or 0 for "each run in its own script"
  int outType = 0;       // TVL_OUT_*
  bool retainLatin = true;
};

// The script identifier of a script name ("Grantha", any case), 0 for
// "none"; false for a name this service does not know.
bool FindScriptName(std::string_view name, int& scriptId);
// "Kannada, ..., Grantha, none" for messages.
std::string KnownScriptNames();

class DocumentConverter {
 public:
  DocumentConverter(ScriptPlugins& plugins, const ConversionRequest& request);

  // Appends the converted text (UTF-8, or the 8-bit output of the 8-bit
  // formats) to out.
  bool ConvertText(std::string_view utf8, std::string& out, Failure& failure);

 private:
  bool ConvertScriptRun(int script, std::string_view text, std::string& out, Failure& failure);
  bool ConvertLatinRun(std::string_view text, std::string& out, Failure& failure);
  bool WriteOut(ScriptPlugin& plugin, const void* input, const char* inFormat, std::string& out,
                Failure& failure);

  ScriptPlugins& m_plugins;
  ConversionRequest m_request;
  const char* m_outFormat;
  std::string m_input;   // NUL-terminated copy of a run
  std::string m_tvlCode;
  std::u16string m_wide;
};

}  // namespace tvl::util
