#pragma once
// Small operations on string arrays and texts: unique insertion, popping,
// sorting and splitting; ISO 15919 letters to their IAST forms; date
// parsing; finding a running window of the system; session queries.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace tvl {

using StringArray = std::vector<std::string>;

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
// to the front; null when none does.
platform::WindowHandle ActivateRunningWindow(std::string text);
// The visit of one window: nonzero to go on with the next window.
int FindWindowEnumProc(platform::WindowHandle window, const std::string& title,
                       const std::string& text);

// Information of the current session: "error" and -1 when the system cannot
// give the class asked for.
void GetSessionInfoString(int infoClass, std::string& info);
void GetSessionInfoInt(int infoClass, int* info);

}  // namespace tvl
