/*
 * Converts UTF-8 text run by run and gathers the result in ConvertedText. ConvertRuns sends each
 * run of a built script to ConvertScriptRun, each Latin run to ConvertLatinRun, and copies any
 * other run unchanged. ConvertLatinRun cuts a Latin run into stretches, which ConvertLatinStretch
 * either reads through the writer plugin or keeps. Output is stored as byte or UTF-16 stretches
 * and is encoded to UTF-8 only in AppendTo. Each call reuses the converter's member buffers, so
 * one converter serves only one call at a time.
 */
#include "tvl_util/DocumentConverter.h"

#include "common/BuiltScripts.h"
#include "common/ScriptFamily.h"
#include "common/StringOps.h"
#include "common/Utf.h"
#include "host/tvl_host.h"
#include "platform/ansi_case.h"
#include "tvl_util/ScriptRuns.h"


namespace tvl::util {
namespace {

// ISO 15919 and IAST both ask the plugin for ISO15919, because WriteOut turns ISO output into IAST
// afterwards.
const char* OutFormatOf(int outType) {
  switch (outType) {
    case TVL_OUT_UNICODE: return "UNICODE";
    case TVL_OUT_TAVILO: return "PHONETIC";
    case TVL_OUT_BRAILLE: return "BRAILLE";
    case TVL_OUT_ISO15919:
    case TVL_OUT_IAST: return "ISO15919";
    default: return "ISO15919_ANSI";  // TVL_OUT_ANSI and any code of no other type
  }
}

// The scripts whose plugins this system builds; other Indian scripts are
// kept as they are.
bool IsConvertedScript(int script) { return FindBuiltScript(script) != nullptr; }

}  // namespace

// "none" is checked before the family names, with case ignored under code page 1252; when the
// result is false, scriptId is left untouched.
bool FindScriptName(std::string_view name, int& scriptId) {
  if (platform::EqualNoCase1252(name, "none")) {
    scriptId = 0;
    return true;
  }
  for (const ScriptFamilyMember& member : kScriptFamily) {
    if (platform::EqualNoCase1252(name, member.scriptName)) {
      scriptId = member.scriptId;
      return true;
    }
  }
  return false;
}

// Every family name is followed by ", ", so the list always ends in "none", as in "Grantha, Tulu,
// none".
std::string KnownScriptNames() {
  std::string names;
  for (const ScriptFamilyMember& member : kScriptFamily) names += std::string(member.scriptName) + ", ";
  return names + "none";
}

// Resets the left-out set and the counter as well as the text, so a piece can be reused for its
// next conversion.
void ConvertedText::Clear() {
  m_leftOut.Clear();
  m_readIsosWay = 0;
  m_bytes.clear();
  m_units.clear();
  m_stretches.clear();
}

// Stretches of one kind lie back to back in their buffer, so an append of the same kind as the
// last stretch only lengthens it. For example, AppendBytes("ab") then AppendBytes("c") leave a
// single stretch {bytes, 0, 3}.
void ConvertedText::Extend(bool utf16, std::size_t begin, std::size_t length) {
  if (!m_stretches.empty() && m_stretches.back().utf16 == utf16)
    m_stretches.back().length += length;
  else
    m_stretches.push_back({utf16, begin, length});
}

// Extend runs before the append so that begin is the old size.
void ConvertedText::AppendBytes(std::string_view bytes) {
  Extend(false, m_bytes.size(), bytes.size());
  m_bytes += bytes;
}

void ConvertedText::AppendUtf16(std::u16string_view units) {
  Extend(true, m_units.size(), units.size());
  m_units += units;
}

// Stretches are replayed in append order, so bytes and UTF-16 output come out interleaved as they
// were produced.
void ConvertedText::AppendTo(std::string& out) const {
  for (const Stretch& stretch : m_stretches) {
    if (stretch.utf16)
      AppendUtf16AsUtf8(out, std::u16string_view(m_units).substr(stretch.begin, stretch.length));
    else
      out.append(m_bytes, stretch.begin, stretch.length);
  }
}

DocumentConverter::DocumentConverter(ScriptPlugins& plugins, const ConversionRequest& request)
    : m_plugins(plugins), m_request(request), m_outFormat(OutFormatOf(request.outType)) {}

// The copy into m_text makes the run views point into a NUL-terminated std::string, which
// ConvertLatinStretch relies on for a run that ends the text.
bool DocumentConverter::ConvertText(std::string_view utf8, std::string& out, Failure& failure) {
  m_converted.Clear();
  m_text.assign(utf8);
  if (!ConvertRuns(m_text, SplitIntoRuns(m_text), m_converted, failure)) return false;
  m_converted.AppendTo(out);
  return true;
}

void DocumentConverter::CheckScriptText(std::string_view utf8, LeftOut& leftOut) {
  for (const Run& run : SplitIntoRuns(utf8)) {
    if (run.kind != RunKind::Script || !IsConvertedScript(run.script)) continue;
    Failure ignored;  // the conversion itself reports a plugin that cannot be loaded
    ScriptPlugin* reader = m_plugins.Get(run.script, ignored);
    if (!reader) continue;
    m_wide.clear();
    AppendUtf8AsUtf16(m_wide, run.text);
    m_checks.For(*reader, "UNICODE").Check(m_wide, leftOut);
  }
}

bool DocumentConverter::ConvertRuns(const std::string& text, const std::vector<Run>& runs,
                                    ConvertedText& out, Failure& failure) {
  // A Latin run whose end is this address ends the text.
  const char* textEnd = text.data() + text.size();
  for (const Run& run : runs) {
    bool ok = true;
    if (run.kind == RunKind::Script && IsConvertedScript(run.script))
      ok = ConvertScriptRun(run.script, run.text, out, failure);
    else if (run.kind == RunKind::Latin)
      ok = ConvertLatinRun(run.text, run.text.data() + run.text.size() == textEnd, out, failure);
    else
      out.AppendBytes(run.text);
    if (!ok) return false;
  }
  return true;
}

bool DocumentConverter::ConvertScriptRun(int script, std::string_view text, ConvertedText& out,
                                         Failure& failure) {
  // A target of 0 writes each run in its own script.
  const int target = m_request.targetScript != 0 ? m_request.targetScript : script;
  ScriptPlugin* writer = m_plugins.GetWriter(target, m_outFormat, failure);
  if (!writer) return false;
  m_wide.clear();
  AppendUtf8AsUtf16(m_wide, text);
  // Another script's text is read by its own plugin into the internal code.
  ScriptPlugin* reader = target == script ? writer : m_plugins.Get(script, failure);
  if (!reader) return false;
  // Characters the reader leaves out are recorded before conversion.
  m_checks.For(*reader, "UNICODE").Check(m_wide, out.LeftOutOfIt());
  // For the same script, the Unicode text goes straight to the writer; otherwise the reader first
  // converts it to TVLCODE.
  if (target == script) return WriteOut(*writer, m_wide.c_str(), "UNICODE", out, failure);
  m_tvlCode.clear();
  if (!reader->ConvertAppend(m_wide.c_str(), "UNICODE", "TVLCODE", m_tvlCode, failure))
    return false;
  return WriteOut(*writer, m_tvlCode.c_str(), "TVLCODE", out, failure);
}

bool DocumentConverter::ConvertLatinRun(std::string_view text, bool endsText,
                                        ConvertedText& out, Failure& failure) {
  // Latin runs are kept when the request retains them or names no target script.
  if (m_request.retainLatin || m_request.targetScript == 0) {
    out.AppendBytes(text);
    return true;
  }
  ScriptPlugin* writer = m_plugins.GetWriter(m_request.targetScript, m_outFormat, failure);
  if (!writer) return false;
  ReaderCheck& check = m_checks.For(*writer, LatinReaderFormat());
  // The reader is given ASCII and Latin letters, and what else it reads
  // (ISO 15919's curly quotes); other characters (dashes, symbols, other
  // scripts, spaces of other widths) pass as they are between its stretches.
  std::size_t begin = 0;
  // read says whether the stretch being built goes through the reader; the first stretch starts
  // out as read.
  bool read = true;
  for (std::size_t i = 0; i < text.size();) {
    if (read) {  // most of the text: ASCII and the usual letters, at one look
      i = UsualLatinEnd(text, i);
      if (i == text.size()) break;
    }
    std::size_t next = i;
    const char32_t c = DecodeUtf8(text, next);
    const bool reads = c < 0x80 || IsLatinLetterOrMark(c) || check.ReadsAlone(c);
    // The i > begin test means a run that starts with an unread character does not flush an empty
    // stretch.
    if (reads != read && i > begin) {
      if (!ConvertLatinStretch(*writer, text.substr(begin, i - begin), read, false, out, failure))
        return false;
      begin = i;
    }
    read = reads;
    i = next;
  }
  // Only the last stretch can end the text, so only it receives endsText.
  return ConvertLatinStretch(*writer, text.substr(begin), read, endsText, out, failure);
}

const char* DocumentConverter::LatinReaderFormat() const {
  return m_request.latinNotation == LatinNotation::Phonetic ? "PHONETIC" : "ISO15919";
}

bool DocumentConverter::ConvertLatinStretch(ScriptPlugin& writer, std::string_view text, bool read,
                                            bool endsText, ConvertedText& out, Failure& failure) {
  // Unread or empty stretches are copied as they are.
  if (!read || text.empty()) {
    out.AppendBytes(text);
    return true;
  }
  if (m_request.latinNotation != LatinNotation::Phonetic) {
    m_wide.clear();
    // IAST is converted to ISO 15919 first. Plain ISO text instead counts the letters IAST would
    // read otherwise.
    if (m_request.latinNotation == LatinNotation::Iast) {
      m_iast.clear();
      AppendUtf8AsUtf16(m_iast, text);
      AppendIastAsIso(m_iast, m_wide);
    } else {
      AppendUtf8AsUtf16(m_wide, text);
      out.AddReadIsosWay(CountIastReadsOtherwise(m_wide));
    }
    m_checks.For(writer, "ISO15919").Check(m_wide, out.LeftOutOfIt());
    return WriteOut(writer, m_wide.c_str(), "ISO15919", out, failure);
  }
  m_checks.For(writer, "PHONETIC").CheckUtf8(text, out.LeftOutOfIt());
  // The text's own terminating NUL ends a run at its end; others are copied.
  if (endsText) return WriteOut(writer, text.data(), "PHONETIC", out, failure);
  m_input.assign(text);
  return WriteOut(writer, m_input.c_str(), "PHONETIC", out, failure);
}

bool DocumentConverter::WriteOut(ScriptPlugin& plugin, const void* input, const char* inFormat,
                                 ConvertedText& out, Failure& failure) {
  const bool iast = m_request.outType == TVL_OUT_IAST;
  const char* format = iast ? "ISO15919" : m_outFormat;
  // Formats whose units are not two bytes are 8-bit and are appended as bytes.
  if (host::UnitBytesOfFormat(format) != 2) {
    m_bytesOut.clear();
    if (!plugin.ConvertAppend(input, inFormat, format, m_bytesOut, failure)) return false;
    out.AppendBytes(m_bytesOut);
    return true;
  }
  if (!iast) {
    // UTF-16 output is appended directly into the ConvertedText, avoiding a copy.
    return out.AppendUtf16By([&](std::u16string& units) {
      return plugin.ConvertAppendUtf16(input, inFormat, format, units, failure);
    });
  }
  // IAST output needs a pass through IsoToIastW, so it goes through m_output first.
  m_output.clear();
  if (!plugin.ConvertAppendUtf16(input, inFormat, format, m_output, failure)) return false;
  out.AppendUtf16(IsoToIastW(m_output.c_str()));
  return true;
}

}  // namespace tvl::util
