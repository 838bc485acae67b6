/*
 * Writes a service call's output into a platform output file, either directly or through the
 * caller's rewriter, whose text comes back through WriteOut. Once a failure is set, later Write
 * and Commit calls write nothing. Memory that runs out on either side of the rewriter is thrown
 * again as std::bad_alloc after the rewriter returns.
 */
#include "tvl_util/ServiceOutput.h"

#include <new>

namespace tvl::util {

OutputFile::OutputFile(const std::string& path, Failure& failure, Rewriter rewriter)
    : m_path(path), m_file(path, ".tvl"), m_rewriter(rewriter) {
  if (!m_file.IsOpen()) SetFailure(failure);
}

void OutputFile::Write(std::string_view bytes, Failure& failure) {
  if (failure) return;
  if (!m_rewriter.rewrite) {
    if (!m_file.Write(bytes.data(), bytes.size())) SetFailure(failure);
    return;
  }
  if (!Rewrite(bytes.data(), bytes.size())) SetRewriteFailure(failure);
}

void OutputFile::Commit(Failure& failure) {
  // The rewriter's closing call with count 0 comes first, so its last text reaches the file before
  // the commit.
  if (!failure && m_rewriter.rewrite && !Rewrite(nullptr, 0)) SetRewriteFailure(failure);
  if (!failure && !m_file.Commit()) SetFailure(failure);
}

bool OutputFile::Rewrite(const char* bytes, std::size_t count) {
  const int result = m_rewriter.rewrite(m_rewriter.state, bytes, count, &WriteOut, this);
  // m_outOfMemory is checked as well, because a bad_alloc caught in WriteOut cannot pass back
  // through the rewriter.
  if (result == TVL_REWRITE_OUT_OF_MEMORY || m_outOfMemory) throw std::bad_alloc();
  return result != 0;
}

// Called from the rewriter: nothing thrown may pass through it.
int OutputFile::WriteOut(void* output, const char* bytes, std::size_t count) {
  OutputFile& self = *static_cast<OutputFile*>(output);
  try {
    self.m_writeFailed = !self.m_file.Write(bytes, count);
  } catch (const std::bad_alloc&) {
    self.m_outOfMemory = self.m_writeFailed = true;
  }
  return self.m_writeFailed ? 0 : 1;
}

void OutputFile::SetFailure(Failure& failure, const std::string& why) {
  failure.Set(TVL_UTIL_UNWRITABLE_OUTPUT, "cannot write '" + m_path + "': " + why);
}

void OutputFile::SetFailure(Failure& failure) { SetFailure(failure, m_file.ErrorText()); }

void OutputFile::SetRewriteFailure(Failure& failure) {
  // A failed file write is reported with the file's own error text rather than as a rewriter that
  // gave up.
  if (m_writeFailed) return SetFailure(failure);
  SetFailure(failure, "the text could not be rewritten");
}

}  // namespace tvl::util
