#include "engine/tables/UnicodeSharedRows.h"

namespace tvl {
namespace {

// Repeated codes keep their first row when written: 59 is written as the
// left single quotation mark, 39 as the right one.
constexpr UnicodeRow kJoinersAndPunctuation[] = {
    // TvlCode     text
    {{181},       {0x200C}},   // zero width non-joiner
    {{180},       {0x200D}},   // zero width joiner
    {{32},        {0x0020}},   // space
    {{33},        {0x0021}},   // exclamation mark
    {{34},        {0x0022}},   // quotation mark
    {{35},        {0x0023}},   // number sign
    {{36},        {0x0024}},   // dollar sign
    {{37},        {0x0025}},   // percent sign
    {{38},        {0x0026}},   // ampersand
    {{59},        {0x2018}},   // left single quotation mark
    {{59, 59},    {0x201C}},   // left double quotation mark
    {{39},        {0x2019}},   // right single quotation mark
    {{39, 39},    {0x201D}},   // right double quotation mark
    {{59},        {0x0060}},   // grave accent, read only
    {{39},        {0x0027}},   // apostrophe, read only
    {{40},        {0x0028}},   // left parenthesis
    {{41},        {0x0029}},   // right parenthesis
    {{42},        {0x002A}},   // asterisk
    {{43},        {0x002B}},   // plus sign
    {{44},        {0x002C}},   // comma
    {{45},        {0x002D}},   // hyphen-minus
    {{46},        {0x002E}},   // full stop
    {{47},        {0x002F}},   // solidus
    {{48},        {0x003A}},   // colon
    {{49},        {0x003B}},   // semicolon
    {{50},        {0x003C}},   // less-than sign
    {{51},        {0x003D}},   // equals sign
    {{52},        {0x003E}},   // greater-than sign
    {{53},        {0x003F}},   // question mark
    {{54},        {0x0040}},   // commercial at
    {{55},        {0x005B}},   // left square bracket
    {{56},        {0x005C}},   // reverse solidus
    {{57},        {0x005D}},   // right square bracket
    {{58},        {0x005F}},   // low line
    {{60},        {0x007B}},   // left curly bracket
    {{62},        {0x007D}},   // right curly bracket
};

constexpr UnicodeRow kDandas[] = {
    {{61},        {0x0964}},   // danda
    {{61, 61},    {0x0965}},   // double danda
};

}  // namespace

const std::span<const UnicodeRow> kJoinerAndPunctuationRows = kJoinersAndPunctuation;
const std::span<const UnicodeRow> kDandaRows = kDandas;

}  // namespace tvl
