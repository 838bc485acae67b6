#include "tvl_util/DocumentReader.h"

#include <cstring>

#include "common/ScriptClass.h"
#include "common/Utf.h"

namespace tvl::util {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

}  // namespace

bool OpenInput(platform::InputFile& file, const std::string& path, Failure& failure) {
  if (file.Open(path)) return true;
  failure.Set(TVL_UTIL_UNREADABLE_INPUT, "cannot read '" + path + "': " + file.ErrorText());
  return false;
}

bool ReadInput(platform::InputFile& file, const std::string& path, char* bytes,
               std::size_t count, std::size_t& got, bool& atEnd, Failure& failure) {
  got = 0;
  const std::ptrdiff_t n = file.Read(bytes, count);
  if (n < 0) {
    failure.Set(TVL_UTIL_UNREADABLE_INPUT, "cannot read '" + path + "': " + file.ErrorText());
    return false;
  }
  got = static_cast<std::size_t>(n);
  atEnd = got < count;
  if (atEnd && file.ChangedWhileRead()) {
    failure.Set(TVL_UTIL_UNREADABLE_INPUT,
                "'" + path + "' changed while it was read; the output is left as it was");
    return false;
  }
  return true;
}

bool DocumentReader::Open(const std::string& path, Failure& failure) {
  m_path = path;
  if (!OpenInput(m_file, path, failure)) return false;
  // The byte order mark, if any, says what the text is stored in.
  if (!ReadChunk(failure)) return false;
  const auto startsWith = [&](const char* mark, std::size_t n) {
    return m_raw.size() >= n && std::memcmp(m_raw.data(), mark, n) == 0;
  };
  std::size_t markLength = 0;
  if (startsWith("\xEF\xBB\xBF", 3)) {
    markLength = 3;
  } else if (startsWith("\xFF\xFE", 2)) {
    m_encoding = Encoding::Utf16LE;
    markLength = 2;
  } else if (startsWith("\xFE\xFF", 2)) {
    m_encoding = Encoding::Utf16BE;
    markLength = 2;
  }
  m_raw.erase(0, markLength);
  m_offset = markLength;
  m_markLength = markLength;
  return true;
}

bool DocumentReader::ReadChunk(Failure& failure) {
  char chunk[kChunkBytes];
  std::size_t n = 0;
  const bool read = ReadInput(m_file, m_path, chunk, sizeof chunk, n, m_atEnd, failure);
  m_raw.append(chunk, n);
  return read;
}

bool DocumentReader::Refuse(Failure& failure, const char* what) {
  failure.Set(TVL_UTIL_BAD_ENCODING,
              "'" + m_path + "' is not " + what + " text (at byte " + std::to_string(m_offset) +
                  "); only UTF-8 and UTF-16 with a byte order mark are read");
  return false;
}

bool DocumentReader::DecodeUtf8(Failure& failure) {
  // The well-formed stretch from the start is checked, then taken at once.
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_raw.data());
  std::size_t i = 0;
  while (i < m_raw.size()) {
    if (bytes[i] < 0x80) {  // most text: step over the ASCII stretch at once
      while (i < m_raw.size() && bytes[i] < 0x80 && bytes[i] != 0) ++i;
      if (i < m_raw.size() && bytes[i] == 0) {  // UTF-16 without its mark, or no text
        m_offset += i;
        return Refuse(failure, "UTF-8");
      }
      continue;
    }
    const int length = Utf8SequenceLength(bytes + i, m_raw.size() - i);
    if (length < 0 && !m_atEnd) break;  // the rest comes with the next chunk
    if (length <= 0) {
      m_offset += i;
      return Refuse(failure, "UTF-8");
    }
    i += static_cast<std::size_t>(length);
  }
  m_pending.append(m_raw, 0, i);
  m_raw.erase(0, i);
  m_offset += i;
  return true;
}

bool DocumentReader::DecodeUtf16(Failure& failure) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_raw.data());
  const bool little = m_encoding == Encoding::Utf16LE;
  const auto unitAt = [&](std::size_t i) -> char16_t {
    return static_cast<char16_t>(little ? bytes[i] | (bytes[i + 1] << 8)
                                        : (bytes[i] << 8) | bytes[i + 1]);
  };
  std::u16string units;
  std::size_t i = 0;
  while (i + 2 <= m_raw.size()) {
    const char16_t unit = unitAt(i);
    if (IsHighSurrogate(unit)) {
      if (i + 4 > m_raw.size()) break;  // its partner comes with the next chunk
      const char16_t low = unitAt(i + 2);
      if (!IsLowSurrogate(low)) break;
      units += unit;
      units += low;
      i += 4;
      continue;
    }
    if (IsLowSurrogate(unit) || unit == 0) break;
    units += unit;
    i += 2;
  }
  AppendUtf16AsUtf8(m_pending, units);
  m_raw.erase(0, i);
  m_offset += i;
  // Left over at the end of the file: an odd byte or a broken surrogate.
  const bool stuck = !m_raw.empty() && (m_atEnd || m_raw.size() >= 4);
  return stuck ? Refuse(failure, "UTF-16") : true;
}

std::size_t DocumentReader::PieceEnd() {
  const bool whole = m_atEnd && m_raw.empty();
  if (whole && m_pending.size() <= m_pieceBytes) return m_pending.size();
  const std::size_t limit = std::min(m_pending.size(), m_pieceBytes);
  if (m_searchedTo == 0) {
    const std::size_t lineEnd = m_pending.rfind('\n', limit - 1);
    if (lineEnd != std::string::npos) return lineEnd + 1;
    // A line longer than a piece: cut after its last blank or tab, as no
    // notation's letter or script's syllable spans one.
    const std::size_t blank = m_pending.find_last_of(" \t", limit - 1);
    if (blank != std::string::npos) return blank + 1;
  }
  // A stretch without either, longer than a piece: the piece grows until
  // one comes, as a cut inside it could split a letter or a syllable.
  const std::size_t next = m_pending.find_first_of(" \t\n", std::max(limit, m_searchedTo));
  if (next != std::string::npos) return next + 1;
  if (whole) return m_pending.size();
  m_searchedTo = m_pending.size();
  return std::string::npos;
}

bool DocumentReader::ReadMore(Failure& failure) {
  if (!m_atEnd && !ReadChunk(failure)) return false;
  const bool decoded = m_encoding == Encoding::Utf8 ? DecodeUtf8(failure) : DecodeUtf16(failure);
  if (!decoded) return false;
  if (m_atEnd && !m_raw.empty()) return Refuse(failure, "UTF-8");  // a cut-off character
  return true;
}

std::string_view DocumentReader::LookAhead(std::size_t bytes, Failure& failure) {
  while (m_file.IsOpen() && !failure && m_pending.size() < bytes && !(m_atEnd && m_raw.empty()))
    if (!ReadMore(failure)) break;
  return m_pending;
}

unsigned long long DocumentReader::FileOffsetOf(std::size_t offset) const {
  if (m_encoding == Encoding::Utf8) return m_markLength + offset;
  // Two bytes for each UTF-16 unit: one for a character of up to three
  // UTF-8 bytes, two for one of four.
  unsigned long long units = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
  for (std::size_t i = 0; i < offset && i < m_pending.size(); ++i) {
    if ((bytes[i] & 0xC0) != 0x80) ++units;
    if (bytes[i] >= 0xF0) ++units;
  }
  return m_markLength + 2 * units;
}

bool DocumentReader::NextPiece(std::string& piece, Failure& failure) {
  piece.clear();
  if (!m_file.IsOpen() || failure) return false;
  std::size_t end = std::string::npos;
  for (;;) {
    const bool whole = m_atEnd && m_raw.empty();
    if (m_pending.empty() && whole) return false;
    if ((whole || m_pending.size() >= m_pieceBytes) && (end = PieceEnd()) != std::string::npos)
      break;
    if (!ReadMore(failure)) return false;
  }
  piece.assign(m_pending, 0, end);
  m_pending.erase(0, end);
  m_searchedTo = 0;
  return true;
}

bool DocumentReader::ReadAll(std::string& text, Failure& failure) {
  text.clear();
  text.reserve(static_cast<std::size_t>(m_file.SizeAtOpen()));  // a hint; UTF-16 may need more
  std::string piece;
  while (NextPiece(piece, failure)) text += piece;
  return !failure;
}

}  // namespace tvl::util
