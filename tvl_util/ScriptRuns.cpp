#include "tvl_util/ScriptRuns.h"

#include <atomic>
#include <cstdint>
#include <iterator>

#include "common/BuiltScripts.h"
#include "common/ScriptClass.h"
#include "common/Utf.h"

namespace tvl::util {
namespace {

struct Char {
  std::size_t length;  // bytes
  RunKind kind;
  int script;
  unsigned continuesBuilt;  // bit i: it goes on a run of kBuiltScripts[i]
};

bool IsAsciiWordChar(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// The joiners, and the dandas every Indian script writes with.
bool IsSharedMark(std::uint32_t cp) {
  return cp == 0x200C || cp == 0x200D || cp == 0x0964 || cp == 0x0965;
}

// The digits a script's plugin reads, borrowed from a neighbouring script;
// other scripts' digits would be dropped by the plugin, so they stay in a
// run of their own script and are kept as they are.
bool ScriptReadsDigit(const BuiltScript& built, const char16_t* utf16) {
  return utf16[0] >= built.digitZero && utf16[0] <= built.digitZero + 9;
}

// What a code point is for the runs: its kind and script, and which built
// scripts' runs it goes on as one of their characters (their own letters,
// the joiners, the neutral characters and the marks they share with
// others) or as a digit their plugin reads.
struct CharClass {
  RunKind kind;
  int script;
  unsigned continuesBuilt;
};

constexpr std::size_t kBuiltCount = std::size(kBuiltScripts);
static_assert(kBuiltCount <= 8);
// A kept class holds the script identifier in 5 bits.
static_assert([] {
  for (const ListedScript& script : kScriptList)
    if (script.id > 0x1F) return false;
  return true;
}());

CharClass ClassOf(std::uint32_t cp) {
  char16_t utf16[3] = {};
  utf16[CodePointToUtf16(cp, utf16)] = 0;
  CharClass c{RunKind::Neutral, kScriptOther, 0};
  for (std::size_t i = 0; i < kBuiltCount; ++i)
    if (IsCharOfScript(kBuiltScripts[i].scriptId, utf16) != 0 || ScriptReadsDigit(kBuiltScripts[i], utf16))
      c.continuesBuilt |= 1u << i;
  if (IsNeutralChar(utf16) || IsSharedMark(cp)) return c;
  c.script = GetCharScript(utf16);
  c.kind = c.script == kScriptOther ? RunKind::Latin : RunKind::Script;
  return c;
}

// The classes of the code points below this (the Indian scripts' blocks,
// Grantha's and Tulu's included) are kept once found: text of a script
// asks the same few again and again. Threads that find one at once store
// the same value.
constexpr std::uint32_t kKeptEnd = 0x11400;
constexpr std::uint16_t kKnown = 0x8000;
std::atomic<std::uint16_t> g_kept[kKeptEnd];

CharClass KeptClassOf(std::uint32_t cp) {
  if (cp >= kKeptEnd) return ClassOf(cp);
  std::uint16_t packed = g_kept[cp].load(std::memory_order_relaxed);
  if (!(packed & kKnown)) {
    const CharClass c = ClassOf(cp);
    packed = static_cast<std::uint16_t>(kKnown | static_cast<unsigned>(c.kind) |
                                        static_cast<unsigned>(c.script) << 2 | c.continuesBuilt << 7);
    g_kept[cp].store(packed, std::memory_order_relaxed);
  }
  return {static_cast<RunKind>(packed & 3), (packed >> 2) & 0x1F, (packed >> 7) & 0xFFu};
}

Char Classify(const unsigned char* p, std::size_t available) {
  if (p[0] < 0x80) return {1, IsAsciiWordChar(p[0]) ? RunKind::Latin : RunKind::Neutral, kScriptOther, 0};
  const Utf8Sequence sequence = ReadUtf8Sequence(p, available);
  if (sequence.length <= 0)  // cannot happen for checked text: the bytes stay neutral
    return {BrokenUtf8Length(p, available), RunKind::Neutral, kScriptOther, 0};
  const CharClass c = KeptClassOf(sequence.codePoint);
  return {static_cast<std::size_t>(sequence.length), c.kind, c.script, c.continuesBuilt};
}

// Bit of a built script in Char::continuesBuilt; 0 for another script.
unsigned BuiltBit(int script) {
  for (std::size_t i = 0; i < kBuiltCount; ++i)
    if (kBuiltScripts[i].scriptId == script) return 1u << i;
  return 0;
}

bool Continues(const Run& run, const Char& c) {
  if (c.kind == RunKind::Neutral || run.kind == RunKind::Neutral) return true;
  if (run.kind == RunKind::Script && c.length > 1 && (c.continuesBuilt & BuiltBit(run.script)) != 0)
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
