#pragma once
// Reads a text file as UTF-8, whatever it is stored in (UTF-8 with or
// without BOM, UTF-16 with BOM), in pieces that end at a line end wherever
// the text allows, else after a blank or a tab.
#include <string>
#include <string_view>

#include "common/Utf.h"  // Utf8SequenceLength, for the readers of UTF-8 text
#include "platform/input_file.h"
#include "tvl_util/Failure.h"

namespace tvl::util {

// Pieces hold at most this many bytes unless a stretch without a line end,
// blank or tab is longer: such a stretch is never cut.
inline constexpr std::size_t kPieceBytes = 64 * 1024;

// Opens an input file, or says why it cannot be read.
bool OpenInput(platform::InputFile& file, const std::string& path, Failure& failure);
// Reads up to count bytes of an input file into bytes: got of them, fewer
// only at its end (atEnd). A file that changed while it was read fails
// there, as its text may be torn.
bool ReadInput(platform::InputFile& file, const std::string& path, char* bytes,
               std::size_t count, std::size_t& got, bool& atEnd, Failure& failure);

class DocumentReader {
 public:
  // Pieces of at most pieceBytes bytes but for longer stretches without a
  // place to cut.
  explicit DocumentReader(std::size_t pieceBytes = kPieceBytes) : m_pieceBytes(pieceBytes) {}
  DocumentReader(const DocumentReader&) = delete;
  DocumentReader& operator=(const DocumentReader&) = delete;

  bool Open(const std::string& path, Failure& failure);
  // The next piece; false at the end of the text or after a failure.
  bool NextPiece(std::string& piece, Failure& failure);
  // At least the next bytes of the text, or all the rest when it is
  // shorter, without handing them out; valid until the next call.
  std::string_view LookAhead(std::size_t bytes, Failure& failure);
  // Where the byte at offset of the text LookAhead gives before the first
  // piece stands in the file.
  unsigned long long FileOffsetOf(std::size_t offset) const;
  // The whole rest of the text.
  bool ReadAll(std::string& text, Failure& failure);

 private:
  enum class Encoding { Utf8, Utf16LE, Utf16BE };

  bool ReadChunk(Failure& failure);
  // Reads and decodes the next chunk into m_pending.
  bool ReadMore(Failure& failure);
  bool DecodeUtf8(Failure& failure);
  bool DecodeUtf16(Failure& failure);
  bool Refuse(Failure& failure, const char* what);
  // Where the next piece ends; npos while the stretch at the end of
  // m_pending may go on.
  std::size_t PieceEnd();

  std::size_t m_pieceBytes;
  std::string m_path;
  platform::InputFile m_file;
  Encoding m_encoding = Encoding::Utf8;
  bool m_atEnd = false;
  std::string m_raw;      // bytes read and not yet decoded
  std::string m_pending;  // decoded text not yet handed out
  unsigned long long m_offset = 0;  // of m_raw's first byte in the file
  std::size_t m_markLength = 0;     // of the byte order mark
  std::size_t m_searchedTo = 0;  // m_pending holds no place to cut before this
};

}  // namespace tvl::util
