#pragma once
// What the dispatcher needs of a format's converter: a reader into TvlCode,
// a writer from it, or both, and hooks for the conversion properties.
#include <map>
#include <string>

#include "engine/TvlCode.h"

namespace tvl {

using PropertyMap = std::map<std::string, std::string>;

class TextConverter {
 public:
  virtual ~TextConverter() = default;

  // Reads text of the format (length units, -1 for all of it) into TvlCode
  // in out (outSize bytes, NUL included); returns the input units consumed.
  virtual int Read(const void* text, int length, TvlUnit* out, int outSize) {
    (void)text, (void)length, (void)outSize;
    out[0] = 0;
    return 0;
  }
  // Writes TvlCode as text of the format into out (outSize units of the
  // format, NUL included); returns the TvlCode units consumed.
  virtual int Write(const TvlUnit* code, int length, void* out, int outSize) {
    (void)code, (void)length, (void)out, (void)outSize;
    return 0;
  }
  // Read and Write for a caller that knows the text's exact length: length
  // units, none of them NUL. They also report, in written, the units put
  // out, terminator not counted; -1 where a converter does not count them.
  virtual int ReadExact(const void* text, int length, TvlUnit* out, int outSize, int& written) {
    written = -1;
    return Read(text, length, out, outSize);
  }
  virtual int WriteExact(const TvlUnit* code, int length, void* out, int outSize, int& written) {
    written = -1;
    return Write(code, length, out, outSize);
  }
  // Called once the whole text is written and room is left: a writer
  // whose text ends with something no unit stands for writes it here, into
  // out (outSize units of the format, NUL included). Returns the units
  // written, terminator not counted.
  virtual int FinishText(void* out, int outSize) {
    (void)out, (void)outSize;
    return 0;
  }
  // Called after every stored property, with the whole map.
  virtual void PropertiesChanged(const PropertyMap& properties) { (void)properties; }
  // Called once per conversion before its first piece: a converter whose
  // tokens depend on earlier text starts afresh here, and one that takes
  // options reads them here.
  virtual void BeginConversion(const PropertyMap& properties) { (void)properties; }
};

}  // namespace tvl
