/*
 * Keeps the latest text and writes it once as a single line to standard error, only when that is a
 * terminal. Close or destruction erases that line.
 */
#include "cmdline/SmallMsgDlg.h"

#include <cstdio>

#include "platform/message_line.h"
#include "platform/system_queries.h"

namespace tvl {

SmallMsgDlg::~SmallMsgDlg() { CloseMessage(); }

std::string SmallMsgDlg::OneLine(const std::string& text) {
  std::string line;
  bool inBreak = false;
  for (const char c : text) {
    const bool isBreak = c == '\n' || c == '\r';
    // A run of CR and LF characters adds one ". " so "a\r\nb" gives "a. b".
    if (isBreak && !inBreak) line += ". ";
    if (!isBreak) line += c;
    inBreak = isBreak;
  }
  return line;
}

void SmallMsgDlg::ShowMessage(std::string text) {
  m_message = std::move(text);
  if (m_shown || !platform::StandardErrorIsTerminal()) return;
  std::fprintf(stderr, "%s", OneLine(m_message).c_str());
  std::fflush(stderr);
  m_shown = true;
}

bool SmallMsgDlg::CloseMessage() {
  if (!m_shown) return false;
  platform::ClearTerminalLine();
  m_shown = false;
  return true;
}

}  // namespace tvl
