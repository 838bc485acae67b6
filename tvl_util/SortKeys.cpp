#include "tvl_util/SortKeys.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/BuiltScripts.h"
#include "common/ScriptClass.h"
#include "common/Utf.h"
#include "platform/memory_advice.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/LineOrder.h"
#include "tvl_util/OrderedWork.h"
#include "tvl_util/ScriptRuns.h"

namespace tvl::util {
namespace {

// A code point as key bytes at out; the number of bytes (at most 4). The
// collation pages of both plugins (E900 to EBFF) take two bytes; the order
// of the bytes is the code points' order, since each lead byte stands for
// a range above the one before.
std::size_t PutKeyCodePoint(char* out, char32_t cp) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp >= 0xE900 && cp < 0xEC00) {
    out[0] = static_cast<char>(0x81 + ((cp - 0xE900) >> 8));
    out[1] = static_cast<char>(cp & 0xFF);
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = cp < 0xE900 ? '\x80' : '\x84';
    out[1] = static_cast<char>(cp >> 8);
    out[2] = static_cast<char>(cp & 0xFF);
    return 3;
  }
  out[0] = '\x85';
  out[1] = static_cast<char>(cp >> 16);
  out[2] = static_cast<char>((cp >> 8) & 0xFF);
  out[3] = static_cast<char>(cp & 0xFF);
  return 4;
}

// Room for n more bytes at the end of keys; the bytes' start.
char* Extend(std::string& keys, std::size_t n) {
  const std::size_t size = keys.size();
  keys.resize(size + n);
  return keys.data() + size;
}

// Checked UTF-8 text as key bytes.
void AppendKeyUtf8(std::string& keys, std::string_view text) {
  const std::size_t start = keys.size();
  char* out = Extend(keys, 4 * text.size());  // at most 4 bytes a code point
  char* const first = out;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    if (*p < 0x80) {
      *out++ = static_cast<char>(*p++);
      continue;
    }
    char32_t cp;
    if (*p < 0xE0) {
      cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
      p += 2;
    } else if (*p < 0xF0) {
      cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
      p += 3;
    } else {
      cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
      p += 4;
    }
    out += PutKeyCodePoint(out, cp);
  }
  keys.resize(start + static_cast<std::size_t>(out - first));
}

// UTF-16 collation code as key bytes.
void AppendKeyUtf16(std::string& keys, std::u16string_view units) {
  const std::size_t start = keys.size();
  char* out = Extend(keys, 3 * units.size());  // a pair of units takes 4 bytes
  char* const first = out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    out += PutKeyCodePoint(out, cp);
  }
  keys.resize(start + static_cast<std::size_t>(out - first));
}

std::string_view WithoutCr(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool IsCollated(const Run& run) {
  return run.kind == RunKind::Script && FindBuiltScript(run.script) != nullptr;
}

// Plugin inputs this long fail for the size of their output alone.
constexpr std::size_t kLongRunUnits = 1 << 20;

constexpr std::uint32_t kOwnKey = 0xFFFFFFFFu;

// The keys of a batch of lines. The lines are joined, each ended by its LF,
// and cut into runs together, so that a line without letters of its own
// (a danda, a number) takes the script of the text around it; each
// collated run goes to its plugin in one call (a call per line would spend
// its time in the call), and the keys are cut at the LFs again.
struct KeyBatch {
  explicit KeyBatch(ScriptPlugins& batchPlugins) : plugins(&batchPlugins) {}

  ScriptPlugins* plugins;
  const LineTable* lines = nullptr;
  std::uint64_t firstLineNumber = 0;  // of the table's first line in the document
  std::size_t first = 0, last = 0;
  std::string text;
  std::u16string wide, converted;
  std::string keys;
  std::vector<std::uint32_t> ends;  // per line: end of its key in keys, or kOwnKey
  Failure failure;

  void Make();

 private:
  bool AddKeys(std::string_view joined, std::size_t firstLine, bool oneLine);
  bool Convert(int script, std::string_view run, std::size_t line);
  void EndLine(std::size_t line, std::size_t& lineStart, bool& collated);
};

bool KeyBatch::Convert(int script, std::string_view run, std::size_t line) {
  ScriptPlugin* plugin = plugins->GetWriter(script, "COLLCODE", failure);
  if (!plugin) return false;
  wide.clear();
  AppendUtf8AsUtf16(wide, run);
  converted.clear();
  Failure call;
  if (plugin->ConvertAppendUtf16(wide.c_str(), "UNICODE", "COLLCODE", converted, call)) return true;
  if (wide.size() >= kLongRunUnits) {
    call = Failure{};
    call.Set(TVL_UTIL_CONVERSION_FAILED,
             "line " + std::to_string(firstLineNumber + line + 1) + " is too long to sort: its " +
                 std::to_string(wide.size()) + " UTF-16 units of " + plugin->ScriptName() +
                 " text are more than the " + plugin->ScriptName() + " plugin converts at once");
  }
  failure.Set(call.code, call.message);
  return false;
}

// A line of nothing but ASCII outside any collated run is its own key.
void KeyBatch::EndLine(std::size_t line, std::size_t& lineStart, bool& collated) {
  if (!collated && IsAscii(WithoutCr(lines->Line(line)))) {
    keys.resize(lineStart);
    ends.push_back(kOwnKey);
  } else {
    ends.push_back(static_cast<std::uint32_t>(keys.size()));
  }
  lineStart = keys.size();
  collated = false;
}

// The keys of the lines joined in text, from firstLine on; false when the
// LFs do not come out one per line. One line alone (oneLine) is one key,
// whatever the plugin made of it.
bool KeyBatch::AddKeys(std::string_view joined, std::size_t firstLine, bool oneLine) {
  std::size_t line = firstLine, lineStart = keys.size();
  bool collated = false;
  const auto lineBreak = [&] {
    if (line >= last) return false;
    EndLine(line++, lineStart, collated);
    return true;
  };
  for (const Run& run : SplitIntoRuns(joined)) {
    if (!IsCollated(run)) {
      for (std::string_view rest = run.text; !rest.empty();) {
        const std::size_t lf = oneLine ? std::string_view::npos : rest.find('\n');
        AppendKeyUtf8(keys, rest.substr(0, lf));
        if (lf == std::string_view::npos) break;
        if (!lineBreak()) return false;
        rest.remove_prefix(lf + 1);
      }
      continue;
    }
    if (!Convert(run.script, run.text, line)) return false;
    collated = true;
    std::u16string_view rest(converted);
    for (std::size_t lf; !oneLine && (lf = rest.find(u'\n')) != std::u16string_view::npos;) {
      AppendKeyUtf16(keys, rest.substr(0, lf));
      if (!lineBreak()) return false;
      collated = true;  // the run goes on into the next line
      rest.remove_prefix(lf + 1);
    }
    AppendKeyUtf16(keys, rest);
    if (rest.empty() && run.text.back() == '\n') collated = false;
  }
  if (oneLine) lineBreak();
  return line == last;
}

void KeyBatch::Make() {
  keys.clear();
  ends.clear();
  text.clear();
  for (std::size_t i = first; i < last; ++i) {
    text += WithoutCr(lines->Line(i));
    text += '\n';
  }
  if (AddKeys(text, first, false) || failure) return;
  // The plugin joined a line break to its neighbours: each line alone.
  keys.clear();
  ends.clear();
  const std::size_t batchLast = last;
  for (std::size_t i = first; i < batchLast && !failure; ++i) {
    last = i + 1;
    AddKeys(WithoutCr(lines->Line(i)), i, true);
  }
  last = batchLast;
}

}  // namespace

void FindLines(std::string_view text, LineTable& lines) {
  // On all cores: each share of the text counts its LFs, then writes the
  // starts of the lines after them at its place.
  const std::size_t shares = text.size() < (1 << 20) ? 1 : SortThreads();
  std::vector<std::size_t> bounds(shares + 1), counts(shares + 1, 0);
  for (std::size_t i = 0; i <= shares; ++i) bounds[i] = text.size() * i / shares;
  RunOnThreads(shares, [&](std::size_t i) {
    counts[i + 1] = static_cast<std::size_t>(
        std::count(text.begin() + static_cast<std::ptrdiff_t>(bounds[i]),
                   text.begin() + static_cast<std::ptrdiff_t>(bounds[i + 1]), '\n'));
  });
  for (std::size_t i = 0; i < shares; ++i) counts[i + 1] += counts[i];
  const bool unended = !text.empty() && text.back() != '\n';
  const std::size_t count = counts[shares] + unended;
  lines.text = text;
  lines.starts.clear();
  lines.starts.reserve(count + 1);
  platform::PrepareLargeWrite(lines.starts.data(), (count + 1) * sizeof(std::uint32_t),
                              (count + 1) * sizeof(std::uint32_t));
  lines.starts.resize(count + 1);
  lines.starts[0] = 0;
  RunOnThreads(shares, [&](std::size_t i) {
    std::uint32_t* out = lines.starts.data() + counts[i] + 1;
    for (std::size_t at = bounds[i]; at < bounds[i + 1]; ++at)
      if (text[at] == '\n') *out++ = static_cast<std::uint32_t>(at + 1);
  });
  if (unended) lines.starts[count] = static_cast<std::uint32_t>(text.size() + 1);
}

bool LineKeys::Make(ScriptPlugins& plugins, const LineTable& lines, std::uint64_t firstLine,
                    Failure& failure) {
  m_lines = &lines;
  m_keys.clear();
  m_refs.clear();
  // Keys take about as many bytes as Grantha text, a third of them for
  // Latin text; their fresh pages are prepared at once.
  m_keys.reserve(lines.text.size() + 1);
  platform::PrepareLargeWrite(m_keys.data(), m_keys.capacity(), lines.text.size() / 2);
  m_refs.reserve(lines.Count() + 1);
  platform::PrepareLargeWrite(m_refs.data(), m_refs.capacity() * sizeof m_refs[0],
                              m_refs.capacity() * sizeof m_refs[0]);
  // More batches in hand than the plugins have contexts: the runs are cut
  // and the keys encoded outside the plugin calls.
  std::vector<KeyBatch> batches;
  batches.reserve(SortThreads());
  for (std::size_t i = 0; i < SortThreads(); ++i) batches.emplace_back(plugins);
  std::size_t next = 0;
  const auto fill = [&](KeyBatch& batch) {
    if (next >= lines.Count()) return false;
    batch.lines = &lines;
    batch.firstLineNumber = firstLine;
    batch.first = batch.last = next;
    std::size_t bytes = 0;
    while (batch.last < lines.Count()) {
      const std::size_t size = WithoutCr(lines.Line(batch.last)).size();
      if (EndsKeyBatch(bytes, size)) break;
      bytes += size + 1;
      ++batch.last;
    }
    next = batch.last;
    return true;
  };
  RunInOrder(batches, fill, [](KeyBatch& batch) { batch.Make(); },
             [&](KeyBatch& batch) {
               if (batch.failure) {
                 failure.Set(batch.failure.code, batch.failure.message);
                 return false;
               }
               if (m_keys.size() + batch.keys.size() >= kInText) throw std::bad_alloc();
               // Each line's key starts where the one before ended.
               const auto base = static_cast<std::uint32_t>(m_keys.size());
               m_keys += batch.keys;
               std::uint32_t at = base;
               for (const std::uint32_t end : batch.ends) {
                 if (end == kOwnKey) {
                   m_refs.push_back(at | kInText);
                 } else {
                   m_refs.push_back(at);
                   at = base + end;
                 }
               }
               return true;
             });
  m_refs.push_back(static_cast<std::uint32_t>(m_keys.size()));
  return !failure;
}

}  // namespace tvl::util
