#pragma once
// The "please wait" notice shown while a program waits for the conversion
// service. It goes to standard error only when that is a terminal, as one
// line that CloseMessage erases again, so redirected output and scripts see
// nothing of it.
#include <string>

namespace tvl {

class SmallMsgDlg {
 public:
  SmallMsgDlg() = default;
  ~SmallMsgDlg();
  SmallMsgDlg(const SmallMsgDlg&) = delete;
  SmallMsgDlg& operator=(const SmallMsgDlg&) = delete;

  void ShowMessage(std::string text);
  // True when a shown notice was taken down, false when none was up.
  bool CloseMessage();

  // The line shown for a text: line breaks become blanks, runs of them one.
  static std::string OneLine(const std::string& text);

 private:
  std::string m_message = "Message";
  bool m_shown = false;
};

}  // namespace tvl
