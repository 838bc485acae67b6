#include "tvl_util/ScriptRuns.h"

#include "common/BuiltScripts.h"
#include "common/ScriptClass.h"
#include "common/Utf.h"

namespace tvl::util {
namespace {

struct Char {
  std::size_t length;  // bytes
  RunKind kind;
  int script;
  char16_t utf16[3];  // the character as NUL-terminated UTF-16
};

bool IsAsciiWordChar(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// The joiners, and the dandas every Indian script writes with.
bool IsSharedMark(std::uint32_t cp) {
  return cp == 0x200C || cp == 0x200D || cp == 0x0964 || cp == 0x0965;
}

Char Classify(const unsigned char* p, std::size_t available) {
  Char c{1, RunKind::Neutral, kScriptOther, {p[0], 0, 0}};
  if (p[0] < 0x80) {
    if (IsAsciiWordChar(p[0])) c.kind = RunKind::Latin;
    return c;
  }
  const Utf8Sequence sequence = ReadUtf8Sequence(p, available);
  if (sequence.length <= 0) {  // cannot happen for checked text: the bytes stay neutral
    c.length = BrokenUtf8Length(p, available);
    return c;
  }
  c.length = static_cast<std::size_t>(sequence.length);
  const std::uint32_t cp = sequence.codePoint;
  c.utf16[CodePointToUtf16(cp, c.utf16)] = 0;
  if (IsNeutralChar(c.utf16) || IsSharedMark(cp)) return c;
  c.script = GetCharScript(c.utf16);
  c.kind = c.script == kScriptOther ? RunKind::Latin : RunKind::Script;
  return c;
}

// Whether the script's text may hold the character: its own letters, the
// joiners, the neutral characters and the marks it shares with others.
bool ScriptAccepts(int script, const char16_t* utf16) {
  return FindBuiltScript(script) && IsCharOfScript(script, utf16) != 0;
}

// The digits a script's plugin reads, borrowed from a neighbouring script;
// other scripts' digits would be dropped by the plugin, so they stay in a
// run of their own script and are kept as they are.
bool ScriptReadsDigit(int script, const char16_t* utf16) {
  const BuiltScript* built = FindBuiltScript(script);
  return built && utf16[0] >= built->digitZero && utf16[0] <= built->digitZero + 9;
}

bool Continues(const Run& run, const Char& c) {
  if (c.kind == RunKind::Neutral || run.kind == RunKind::Neutral) return true;
  if (run.kind == RunKind::Script && c.length > 1 &&
      (ScriptAccepts(run.script, c.utf16) || ScriptReadsDigit(run.script, c.utf16)))
    return true;
  return c.kind == run.kind && c.script == run.script;
}

}  // namespace

std::vector<Run> SplitIntoRuns(std::string_view utf8) {
  std::vector<Run> runs;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  std::size_t runStart = 0;
  Run current{RunKind::Neutral, kScriptOther, {}};
  for (std::size_t i = 0; i < utf8.size();) {
    // Most text is ASCII: a Latin run takes all of it, any run its blanks
    // and punctuation.
    if (current.kind == RunKind::Latin) {
      while (i < utf8.size() && bytes[i] < 0x80) ++i;
    } else {
      while (i < utf8.size() && bytes[i] < 0x80 && !IsAsciiWordChar(bytes[i])) ++i;
    }
    if (i >= utf8.size()) break;
    const Char c = Classify(bytes + i, utf8.size() - i);
    if (!Continues(current, c)) {
      current.text = utf8.substr(runStart, i - runStart);
      runs.push_back(current);
      runStart = i;
      current = Run{c.kind, c.script, {}};
    } else if (current.kind == RunKind::Neutral && c.kind != RunKind::Neutral) {
      current.kind = c.kind;  // leading neutral characters join the first run
      current.script = c.script;
    }
    i += c.length;
  }
  if (runStart < utf8.size()) {
    current.text = utf8.substr(runStart);
    runs.push_back(current);
  }
  return runs;
}

}  // namespace tvl::util
