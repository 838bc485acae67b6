#pragma once
// The output of a service call: written beside its place and moved into it
// at the end, through the caller's rewriter when there is one. Every
// program's output goes through it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "tvl_util/Failure.h"
#include "tvl_util/tvl_util.h"

namespace tvl::util {

// What rewrites the converted text before it is written, if anything does.
struct Rewriter {
  TvlRewriteText rewrite = nullptr;
  void* state = nullptr;
};

class OutputFile {
 public:
  OutputFile(const std::string& path, Failure& failure, Rewriter rewriter = {});
  void Write(std::string_view bytes, Failure& failure);
  // The rewriter's end of the text, then the text into its place.
  void Commit(Failure& failure);

 private:
  static int WriteOut(void* output, const char* bytes, std::size_t count);
  void SetFailure(Failure& failure, const std::string& why);
  void SetFailure(Failure& failure);
  // Hands the text to the rewriter; false when it stops. Memory that ran
  // out on either side of it is thrown again here, as std::bad_alloc.
  bool Rewrite(const char* bytes, std::size_t count);
  // A rewriter that stops with the file intact has given up on the text.
  void SetRewriteFailure(Failure& failure);

  std::string m_path;
  platform::OutputFile m_file;
  Rewriter m_rewriter;
  bool m_writeFailed = false;  // a write of the rewriter's text failed
  bool m_outOfMemory = false;  // ... for want of memory
};

}  // namespace tvl::util
