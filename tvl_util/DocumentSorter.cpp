#include "tvl_util/DocumentSorter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/memory_advice.h"
#include "platform/input_file.h"
#include "platform/memory_info.h"
#include "platform/scratch_file.h"
#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/LineOrder.h"
#include "tvl_util/OrderedWork.h"
#include "tvl_util/SortKeys.h"

namespace tvl::util {
namespace {

// What a line costs beyond its text while its part is sorted: its start,
// its key's place, its place in the order, and twice an entry of the sort
// (its first key bytes beside its number).
constexpr std::size_t kLineCost = 44;
// Text sorted at once at most: positions in it and in its keys (at most
// twice as long) fit in 31 bits.
constexpr std::size_t kMostPartBytes = std::size_t{768} << 20;
// Sorted text goes out in pieces of this size.
constexpr std::size_t kOutputPieceBytes = 1 << 20;

// The refusal DocumentReader gives for the text, with the byte it stops at.
Failure RefusalOf(const std::string& path) {
  Failure failure;
  DocumentReader reader;
  std::string piece;
  if (reader.Open(path, failure))
    while (reader.NextPiece(piece, failure)) {
    }
  if (!failure)
    failure.Set(TVL_UTIL_BAD_ENCODING, "'" + path + "' is not UTF-8 text; only UTF-8 and "
                                                   "UTF-16 with a byte order mark are read");
  return failure;
}

// Whether bytes are UTF-8 text: well-formed, without NUL.
bool IsUtf8Text(const unsigned char* bytes, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    if (bytes[i] < 0x80) {
      if (bytes[i] == 0) return false;
      ++i;
      continue;
    }
    const int length = Utf8SequenceLength(bytes + i, n - i);
    if (length <= 0) return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// The LFs of text, counted on all cores.
std::size_t CountLineBreaks(std::string_view text) {
  const std::size_t shares = text.size() < (1 << 20) ? 1 : SortThreads();
  std::vector<std::size_t> counts(shares);
  RunOnThreads(shares, [&](std::size_t i) {
    counts[i] = static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(text.size() * i / shares),
                                                    text.begin() + static_cast<std::ptrdiff_t>(text.size() * (i + 1) / shares), '\n'));
  });
  return std::accumulate(counts.begin(), counts.end(), std::size_t{0});
}

// The text of a file in parts of whole lines, each part read into one
// buffer and checked there. The file is read, not mapped: one that shrinks
// while it is sorted ends the reading early, and is then reported as
// changed, where a mapping would kill the process.
class SortInput {
 public:
  ~SortInput() { std::free(m_buffer); }

  bool Open(const std::string& path, Failure& failure);
  // The next lines: as many as keep their bytes plus kLineCost each within
  // limit, at least one. Valid until the next call; false when none are left.
  bool NextPart(std::size_t limit, std::string_view& part, Failure& failure);
  bool AtEnd() const { return m_atEnd && m_handedOut == m_size; }

 private:
  bool Fill(Failure& failure);
  void Reserve(std::size_t capacity);
  bool Check(std::size_t size, Failure& failure);

  std::string m_path;
  platform::InputFile m_file;
  std::unique_ptr<DocumentReader> m_utf16;  // UTF-16 text, decoded as it is read
  char* m_buffer = nullptr;
  std::size_t m_capacity = 0, m_size = 0;
  std::size_t m_handedOut = 0;  // the bytes of the last part, at the start
  std::uint64_t m_expected = 0;  // bytes of the file not read yet, as far as known
  bool m_atEnd = false;
};

bool SortInput::Open(const std::string& path, Failure& failure) {
  m_path = path;
  if (!OpenInput(m_file, path, failure)) return false;
  m_expected = m_file.SizeAtOpen();
  char mark[3];
  std::size_t n = 0;
  if (!ReadInput(m_file, path, mark, sizeof mark, n, m_atEnd, failure)) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(mark);
  if (n >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    m_file.Close();
    m_atEnd = false;
    m_utf16 = std::make_unique<DocumentReader>();
    return m_utf16->Open(path, failure);
  }
  const bool utf8Mark = n == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
  if (!utf8Mark) {
    Reserve(std::max<std::size_t>(n, 4096));
    std::memcpy(m_buffer, mark, n);
    m_size = n;
  }
  m_expected = m_expected > n ? m_expected - n : 0;
  return Fill(failure);
}

void SortInput::Reserve(std::size_t capacity) {
  if (capacity <= m_capacity) return;
  void* grown = std::realloc(m_buffer, capacity);
  if (!grown) throw std::bad_alloc();
  m_buffer = static_cast<char*>(grown);
  // Its fresh pages are about to be written by the reads.
  platform::PrepareLargeWrite(m_buffer + m_capacity, capacity - m_capacity, capacity - m_capacity);
  m_capacity = capacity;
}

bool SortInput::Fill(Failure& failure) {
  if (m_atEnd) return true;
  if (m_utf16) {
    std::string piece;
    if (!m_utf16->NextPiece(piece, failure)) {
      m_atEnd = true;
      return !failure;
    }
    Reserve(std::max(m_size + piece.size(), m_capacity));
    std::memcpy(m_buffer + m_size, piece.data(), piece.size());
    m_size += piece.size();
    return true;
  }
  if (m_size == m_capacity) Reserve(std::max<std::size_t>(2 * m_capacity, 4096));
  std::size_t n = 0;
  const bool read = ReadInput(m_file, m_path, m_buffer + m_size, m_capacity - m_size, n, m_atEnd, failure);
  m_size += n;
  m_expected = m_expected > n ? m_expected - n : 0;
  return read;
}

bool SortInput::Check(std::size_t size, Failure& failure) {
  if (m_utf16) return true;  // checked as it was decoded
  // In parts on all cores, cut at LFs: an LF is never inside a character.
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_buffer);
  const std::size_t parts = size < (1 << 20) ? 1 : SortThreads();
  std::vector<std::size_t> cuts(parts + 1, size);
  cuts[0] = 0;
  for (std::size_t p = 1; p < parts; ++p) {
    const std::size_t from = std::max(cuts[p - 1], size * p / parts);
    const void* lf = std::memchr(bytes + from, '\n', size - from);
    cuts[p] = lf ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - bytes) : size;
  }
  std::vector<unsigned char> good(parts);
  RunOnThreads(parts, [&](std::size_t p) {
    good[p] = IsUtf8Text(bytes + cuts[p], cuts[p + 1] - cuts[p]);
  });
  if (std::find(good.begin(), good.end(), 0) == good.end()) return true;
  const Failure refusal = RefusalOf(m_path);
  failure.Set(refusal.code, refusal.message);
  return false;
}

bool SortInput::NextPart(std::size_t limit, std::string_view& part, Failure& failure) {
  if (m_handedOut > 0) {
    std::memmove(m_buffer, m_buffer + m_handedOut, m_size - m_handedOut);
    m_size -= m_handedOut;
  }
  m_handedOut = 0;
  // Room for the part at once, as far as the file's size tells.
  Reserve(std::min<std::uint64_t>(limit, m_size + m_expected + 1));
  if (m_size < m_capacity && !Fill(failure)) return false;
  // A part ends where a batch of keys ends (SortKeys.h), so that each line
  // has the key it would have with the whole text in one part.
  std::size_t lines = 0, cut = 0, scanned = 0, batchBytes = 0, batchCut = 0;
  bool done = false;
  if (m_atEnd) {  // all in hand: the whole rest when it fits
    const std::size_t size = m_size;
    const std::size_t breaks = CountLineBreaks(std::string_view(m_buffer, size));
    const std::size_t all = breaks + (size > 0 && m_buffer[m_size - 1] != '\n');
    if (size + kLineCost * all <= limit) cut = size, done = true;
  }
  while (!done) {
    const char* text = m_buffer;
    const std::size_t size = m_size;
    const void* lf = scanned < size ? std::memchr(text + scanned, '\n', size - scanned) : nullptr;
    if (lf || (m_atEnd && scanned < size)) {
      const std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text) + 1 : size;
      std::size_t lineSize = end - scanned - (lf ? 1 : 0);
      if (lineSize > 0 && text[scanned + lineSize - 1] == '\r') --lineSize;
      if (EndsKeyBatch(batchBytes, lineSize)) {
        batchCut = scanned;
        batchBytes = 0;
        if (scanned + kLineCost * lines > limit) break;
      }
      batchBytes += lineSize + 1;
      ++lines;
      scanned = end;
      continue;
    }
    if (m_atEnd) {
      batchCut = size;
      break;
    }
    if (m_size == m_capacity) {
      if (batchCut > 0) break;
      if (m_capacity >= (std::size_t{1} << 31)) throw std::bad_alloc();  // a batch of 2 GB
      Reserve(2 * m_capacity);  // the part's first batch is longer than the limit
    }
    if (!Fill(failure)) return false;
  }
  if (!done) cut = batchCut;
  if (cut == 0 || !Check(cut, failure)) return false;
  part = std::string_view(m_buffer, cut);
  m_handedOut = cut;
  return true;
}

// A sorted part: its lines, their keys and their order, and the lines as
// they are written.
struct SortedPart {
  LineTable lines;
  LineKeys keys;
  std::vector<std::uint32_t> order;
  bool converted = false;
  std::string ansi;                     // the lines in 8-bit ISO 15919, one after another
  std::vector<std::uint32_t> ansiEnds;  // of each line in ansi

  std::string_view Output(std::size_t i) const {
    if (!converted) return lines.Line(i);
    const std::size_t start = i == 0 ? 0 : ansiEnds[i - 1];
    return std::string_view(ansi).substr(start, ansiEnds[i] - start);
  }
};

// Lines converted to 8-bit ISO 15919 in the batches their keys were made in
// and in the text's order: a line's conversion, like its key, may depend on
// the lines before it in its batch.
struct AnsiBatch {
  explicit AnsiBatch(ScriptPlugins& plugins)
      : converter(plugins, ConversionRequest{0, TVL_OUT_ANSI, true}) {}
  DocumentConverter converter;
  std::string text;  // the lines, each with its LF
  std::size_t lines = 0;
  std::string out;
  Failure failure;

  // Together (a call per line would spend its time in the call), or,
  // when the plugin joined a line break to its neighbours, one by one.
  void Convert() {
    out.clear();
    if (!converter.ConvertText(text, out, failure)) return;
    if (static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) == lines) return;
    out.clear();
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      if (!converter.ConvertText(std::string_view(text).substr(start, end - start), out, failure))
        return;
      out += '\n';
    }
  }
};

bool ConvertToAnsi(ScriptPlugins& plugins, SortedPart& part, Failure& failure) {
  std::vector<AnsiBatch> batches;
  const std::size_t slots = std::min(kWorkSlots, SortThreads());
  batches.reserve(slots);
  for (std::size_t i = 0; i < slots; ++i) batches.emplace_back(plugins);
  part.converted = true;
  part.ansiEnds.reserve(part.lines.Count());
  std::size_t next = 0;
  const auto fill = [&](AnsiBatch& batch) {
    batch.text.clear();
    batch.lines = 0;
    for (std::size_t bytes = 0; next < part.lines.Count(); ++next, ++batch.lines) {
      const std::string_view line = part.lines.Line(next);
      const std::size_t size = line.size() - (!line.empty() && line.back() == '\r');
      if (EndsKeyBatch(bytes, size)) break;
      bytes += size + 1;
      batch.text += line;
      batch.text += '\n';
    }
    return batch.lines > 0;
  };
  RunInOrder(batches, fill, [](AnsiBatch& batch) { batch.Convert(); },
             [&](AnsiBatch& batch) {
               if (batch.failure) {
                 failure.Set(batch.failure.code, batch.failure.message);
                 return false;
               }
               for (std::size_t start = 0, end; start < batch.out.size(); start = end + 1) {
                 end = batch.out.find('\n', start);
                 part.ansi.append(batch.out, start, end - start);
                 if (part.ansi.size() > UINT32_MAX) throw std::bad_alloc();
                 part.ansiEnds.push_back(static_cast<std::uint32_t>(part.ansi.size()));
               }
               return true;
             });
  return !failure;
}

// The sorted text handed to write in pieces.
class SortedOutput {
 public:
  explicit SortedOutput(const std::function<bool(const std::string&)>& write) : m_write(write) {}

  // Writes every line next(line) gives until it gives false.
  template <class Next>
  bool WriteAll(Next next, Failure& failure) {
    std::string piece;
    piece.reserve(kOutputPieceBytes + kPieceBytes);
    std::string_view line;
    while (next(line)) {
      piece += line;
      piece += '\n';
      if (piece.size() >= kOutputPieceBytes) {
        if (!m_write(piece)) return false;
        piece.clear();
      }
    }
    return !failure && (piece.empty() || m_write(piece));
  }

 private:
  const std::function<bool(const std::string&)>& m_write;
};

// Lines written in pieces of this many: a piece is gathered from all over
// the text while the one before is written.
constexpr std::size_t kLinesPerPiece = 8192;

// Writes a sorted part's lines in their order, gathered on all cores.
bool WriteSorted(const SortedPart& part, const std::function<bool(const std::string&)>& write) {
  struct Piece {
    std::size_t first = 0, last = 0;  // places in the order
    std::string bytes;
  };
  std::vector<Piece> pieces(SortThreads());
  std::size_t next = 0;
  const auto fill = [&](Piece& piece) {
    if (next == part.order.size()) return false;
    piece.first = next;
    piece.last = next = std::min(next + kLinesPerPiece, part.order.size());
    return true;
  };
  const auto gather = [&](Piece& piece) {
    piece.bytes.clear();
    for (std::size_t k = piece.first; k < piece.last; ++k) {
      piece.bytes += part.Output(part.order[k]);
      piece.bytes += '\n';
    }
  };
  std::size_t written = 0;  // places in the order
  bool failed = false;
  const auto take = [&](Piece& piece) {
    failed = !write(piece.bytes);
    written = piece.last;
    return !failed;
  };
  if (pieces.size() > 1) {
    try {
      RunInOrder(pieces, fill, gather, take);
      return !failed;
    } catch (const std::system_error&) {
      if (failed) return false;
      next = written;  // no thread could be started: the rest on this one
    }
  }
  while (fill(pieces[0])) {
    gather(pieces[0]);
    if (!take(pieces[0])) return false;
  }
  return true;
}

// Sorted runs, one after another in a file that disappears with it.
struct RunFile {
  explicit RunFile(const std::string& where) : folder(where), file(where) {}
  std::string folder;
  platform::ScratchFile file;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;  // begin, end

  bool Opened(Failure& failure) {
    if (!file.IsOpen()) Fail(failure);
    return file.IsOpen();
  }
  void Fail(Failure& failure) {
    failure.Set(TVL_UTIL_UNWRITABLE_OUTPUT,
                "cannot write the sort's temporary runs in '" + folder + "' (TMPDIR): " +
                    file.ErrorText());
  }
};

void AppendCount(std::string& out, std::size_t n) {
  for (; n >= 0x80; n >>= 7) out += static_cast<char>(0x80 | (n & 0x7F));
  out += static_cast<char>(n);
}

// Writes one run: records of a key and its line, each with its length.
class RunWriter {
 public:
  explicit RunWriter(RunFile& runs) : m_runs(runs), m_begin(runs.file.Size()) {}
  bool Add(std::string_view key, std::string_view line, Failure& failure) {
    AppendCount(m_buffer, key.size());
    m_buffer += key;
    AppendCount(m_buffer, line.size());
    m_buffer += line;
    return m_buffer.size() < kOutputPieceBytes || Flush(failure);
  }
  bool End(Failure& failure) {
    if (!Flush(failure)) return false;
    m_runs.runs.emplace_back(m_begin, m_runs.file.Size());
    return true;
  }

 private:
  bool Flush(Failure& failure) {
    if (!m_runs.file.Append(m_buffer.data(), m_buffer.size())) {
      m_runs.Fail(failure);
      return false;
    }
    m_buffer.clear();
    return true;
  }
  RunFile& m_runs;
  std::uint64_t m_begin;
  std::string m_buffer;
};

// Reads the records of one run through a buffer.
class RunCursor {
 public:
  RunCursor(RunFile& runs, std::pair<std::uint64_t, std::uint64_t> run, std::size_t bufferBytes)
      : m_runs(&runs), m_next(run.first), m_end(run.second), m_bufferBytes(bufferBytes) {}

  std::string_view key, line;

  // The next record into key and line; false at the run's end.
  bool Advance(Failure& failure) {
    for (;;) {
      if (Parse()) return true;
      if (m_next == m_end) {
        if (m_at != m_buffer.size()) {
          failure.Set(TVL_UTIL_UNREADABLE_INPUT, "the sort's temporary runs are damaged");
        }
        return false;
      }
      m_buffer.erase(0, m_at);
      m_at = 0;
      const std::size_t want = static_cast<std::size_t>(
          std::min<std::uint64_t>(m_end - m_next, std::max(m_bufferBytes, m_buffer.size())));
      const std::size_t have = m_buffer.size();
      m_buffer.resize(have + want);
      if (!m_runs->file.ReadAt(m_next, m_buffer.data() + have, want)) {
        failure.Set(TVL_UTIL_UNREADABLE_INPUT,
                    "cannot read the sort's temporary runs: " + m_runs->file.ErrorText());
        return false;
      }
      m_next += want;
    }
  }

 private:
  bool ReadCount(std::size_t& at, std::size_t& n) const {
    n = 0;
    for (unsigned shift = 0; at < m_buffer.size() && shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(m_buffer[at++]);
      n |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return true;
    }
    return false;
  }
  bool Parse() {
    std::size_t at = m_at, keySize = 0, lineSize = 0;
    if (!ReadCount(at, keySize) || m_buffer.size() - at < keySize) return false;
    const std::size_t keyAt = at;
    at += keySize;
    if (!ReadCount(at, lineSize) || m_buffer.size() - at < lineSize) return false;
    key = std::string_view(m_buffer).substr(keyAt, keySize);
    line = std::string_view(m_buffer).substr(at, lineSize);
    m_at = at + lineSize;
    return true;
  }

  RunFile* m_runs;
  std::uint64_t m_next, m_end;
  std::size_t m_bufferBytes;
  std::string m_buffer;
  std::size_t m_at = 0;
};

// The records of several runs in one order: by key, equal keys in the
// order of their runs, which is the order of the text they come from.
class RunMerger {
 public:
  RunMerger(RunFile& runs, std::size_t first, std::size_t last, bool ascending,
            std::size_t bufferBytes)
      : m_ascending(ascending) {
    for (std::size_t r = first; r < last; ++r) m_cursors.emplace_back(runs, runs.runs[r], bufferBytes);
  }

  // Whether cursor a's record comes after cursor b's.
  struct Later {
    const RunMerger* merger;
    bool operator()(std::size_t a, std::size_t b) const {
      const int c = merger->m_cursors[a].key.compare(merger->m_cursors[b].key);
      if (c != 0) return merger->m_ascending ? c > 0 : c < 0;
      return a > b;
    }
  };

  // The next record; key and line stay valid until the next call.
  bool Next(std::string_view& key, std::string_view& line, Failure& failure) {
    if (!m_started) {
      m_started = true;
      for (std::size_t c = 0; c < m_cursors.size(); ++c)
        if (m_cursors[c].Advance(failure)) Push(c);
    } else if (m_cursors[m_last].Advance(failure)) {
      Push(m_last);
    }
    if (m_heap.empty() || failure) return false;
    std::pop_heap(m_heap.begin(), m_heap.end(), Later{this});
    m_last = m_heap.back();
    m_heap.pop_back();
    key = m_cursors[m_last].key;
    line = m_cursors[m_last].line;
    return true;
  }

 private:
  void Push(std::size_t cursor) {
    m_heap.push_back(cursor);
    std::push_heap(m_heap.begin(), m_heap.end(), Later{this});
  }
  bool m_ascending;
  bool m_started = false;
  std::vector<RunCursor> m_cursors;
  std::vector<std::size_t> m_heap;
  std::size_t m_last = 0;
};


bool SortPart(ScriptPlugins& plugins, std::string_view text, std::uint64_t firstLine,
              const SortRequest& request, SortedPart& part, Failure& failure) {
  FindLines(text, part.lines);
  if (!part.keys.Make(plugins, part.lines, firstLine, failure)) return false;
  part.order = SortedOrder(part.keys, part.lines.Count(), request.ascending);
  if (!request.unicodeOut && !ConvertToAnsi(plugins, part, failure)) return false;
  return true;
}

bool WriteRun(const SortedPart& part, RunFile& runs, Failure& failure) {
  RunWriter writer(runs);
  for (const std::uint32_t i : part.order) {
    const KeyView key = part.keys.Key(i);
    if (!writer.Add(std::string_view(reinterpret_cast<const char*>(key.bytes), key.size),
                    part.Output(i), failure))
      return false;
  }
  return writer.End(failure);
}

// Merges groups of runs until few enough are left to merge at once.
bool MergeDown(std::unique_ptr<RunFile>& runs, const SortRequest& request, std::size_t fanIn,
               std::size_t bufferBytes, Failure& failure) {
  while (runs->runs.size() > fanIn) {
    auto merged = std::make_unique<RunFile>(request.scratchFolder);
    if (!merged->Opened(failure)) return false;
    for (std::size_t first = 0; first < runs->runs.size(); first += fanIn) {
      RunMerger merger(*runs, first, std::min(first + fanIn, runs->runs.size()), request.ascending,
                       bufferBytes);
      RunWriter writer(*merged);
      std::string_view key, line;
      while (merger.Next(key, line, failure))
        if (!writer.Add(key, line, failure)) return false;
      if (failure || !writer.End(failure)) return false;
    }
    runs = std::move(merged);
  }
  return true;
}

std::size_t ParseBytes(const char* text) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || n == 0) return 0;
  unsigned shift = 0;
  switch (*end) {
    case '\0': break;
    case 'k': case 'K': shift = 10; ++end; break;
    case 'm': case 'M': shift = 20; ++end; break;
    case 'g': case 'G': shift = 30; ++end; break;
    default: return 0;
  }
  if (*end != '\0' || n > (~0ull >> (shift + 1))) return 0;
  return static_cast<std::size_t>(n << shift);
}

}  // namespace

std::size_t SortMemoryBudget(std::string* warning) {
  const char* set = std::getenv("TVL_SORT_MEMORY");
  if (set) {
    if (const std::size_t bytes = ParseBytes(set)) return std::max<std::size_t>(bytes, 16 << 10);
  }
  const std::uint64_t physical = platform::PhysicalMemoryBytes();
  std::uint64_t budget = physical ? physical / 8 : std::uint64_t{512} << 20;
  budget = std::clamp<std::uint64_t>(budget, std::uint64_t{64} << 20, std::uint64_t{8} << 30);
  if (const std::uint64_t left = platform::AddressSpaceLeftBytes())
    budget = std::min<std::uint64_t>(budget, std::max<std::uint64_t>(left / 4, 1 << 20));
  if (set && warning)
    *warning = "TVL_SORT_MEMORY=" + std::string(set) +
               " is not a size (a whole number of bytes, or with K, M or G after it, as in 512M);"
               " the sort uses its own budget of " + std::to_string(budget >> 20) + " MiB";
  return static_cast<std::size_t>(budget);
}

bool SortLines(ScriptPlugins& plugins, const std::string& inFile, const SortRequest& request,
               const std::function<bool(const std::string&)>& write, Failure& failure) {
  const std::size_t budget = request.memoryBudget ? request.memoryBudget : SortMemoryBudget();
  // The text, its keys (about as long) and the lines' costs within the budget.
  const std::size_t limit = std::clamp<std::size_t>(budget / 3, 4096, kMostPartBytes);
  SortInput input;
  if (!input.Open(inFile, failure)) return false;
  SortedOutput output(write);
  std::unique_ptr<RunFile> runs;
  std::uint64_t lineNumber = 0;
  std::string_view text;
  while (input.NextPart(limit, text, failure)) {
    std::jthread checking;
    if (request.checkText)
      checking = std::jthread([&request, text] {
        try {
          request.checkText(text);
        } catch (const std::bad_alloc&) {
          // The check only adds a warning; the sort itself reports memory.
        }
      });
    SortedPart part;
    if (!SortPart(plugins, text, lineNumber, request, part, failure)) return false;
    if (!runs && input.AtEnd()) {  // the whole text at once
      part.keys = LineKeys();
      return WriteSorted(part, write);
    }
    if (!runs) {
      runs = std::make_unique<RunFile>(request.scratchFolder);
      if (!runs->Opened(failure)) return false;
    }
    if (!WriteRun(part, *runs, failure)) return false;
    lineNumber += part.lines.Count();
  }
  if (failure) return false;
  if (!runs) return true;  // no lines
  // Each run read through a buffer of its own; runs that need more buffers
  // than the budget holds are merged in groups first.
  const std::size_t fanIn = std::clamp<std::size_t>(budget / (4 * (256 << 10)), 2, 128);
  const std::size_t bufferBytes = std::clamp<std::size_t>(budget / (4 * fanIn), 16 << 10, 4 << 20);
  if (!MergeDown(runs, request, fanIn, bufferBytes, failure)) return false;
  RunMerger merger(*runs, 0, runs->runs.size(), request.ascending, bufferBytes);
  std::string_view key;
  return output.WriteAll([&](std::string_view& line) { return merger.Next(key, line, failure); },
                         failure);
}

}  // namespace tvl::util
