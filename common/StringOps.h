#pragma once
// Small operations on string arrays and texts: unique insertion, popping,
// sorting and splitting; ISO 15919 letters to their IAST forms; date
// parsing; finding a running window of the system; session queries.
#include <cstdint>
#include <string>
#include <vector>

namespace tvl {

using StringArray = std::vector<std::string>;
// A top-level window of the desktop.
using WindowHandle = void*;

// Exchanges elements i and i + 1 when element i is greater without regard
// to case; 1 when it swapped. An index without a successor swaps nothing.
int SwapIfGreater(StringArray& array, int i);

// Adds text unless an element equals it exactly; 1 when added.
int AddUniqueFront(StringArray& array, const std::string& text);
int AddUniqueBack(StringArray& array, const std::string& text);

// The removed element, or the empty string for an empty array.
std::string PopFront(StringArray& array);
std::string PopBack(StringArray& array);

// Ascending without regard to case; equal elements keep their order.
void SortStringArray(StringArray& array);

// Replaces the array's elements by the non-empty pieces of text between the
// separators.
void SplitString(StringArray& array, std::string text, char separator);

// ISO 15919 text with the letters IAST writes differently replaced: ē and ō
// lose their macron, ṁ becomes ṃ, and r̥ r̥̄ l̥ l̥̄ become ṛ ṝ ḷ ḹ. Null gives
// the empty text.
std::u16string IsoToIastW(const char16_t* text);
// The same for text in the 8-bit ISO 15919 font encoding.
std::string IsoToIastAnsi(const char* text);

// A time value: seconds since 1 January 1970 UTC.
using TimeValue = std::int64_t;

// Local midnight of a date written year-month-day in decimal; 1 January 2000
// for a text that names no representable date. A day past the end of its
// month rolls over into the next month.
TimeValue ParseDate(std::string text);

// The first top-level window whose title holds "Tavilo" and text, brought
// to the front; null when none does. The programs run without a window
// system, where there is no such window: always null here.
WindowHandle ActivateRunningWindow(std::string text);
// The visit of one window: keeps it as the one found when its title holds
// "Tavilo" and text, and then answers 0 (stop); nonzero to go on.
int FindWindowEnumProc(WindowHandle window, const std::string& title, const std::string& text);

// Information of the current session. Classes carry the numbers of the
// session query the callers know; these two are answered, every other class
// gives "error" or -1.
inline constexpr int kSessionInfoSessionId = 4;  // a number
inline constexpr int kSessionInfoUserName = 5;   // a text

void GetSessionInfoString(int infoClass, std::string& info);
void GetSessionInfoInt(int infoClass, int* info);

}  // namespace tvl
