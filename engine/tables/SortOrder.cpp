#include "engine/formats/TvlCode_CollCode.h"

namespace tvl {
namespace {

// The sort order of TvlCode units: each keyed unit with its key as an
// offset in a script's page of sort keys. Punctuation sorts before digits, digits
// before the nasal signs, those before the joiners, the joiners before the
// vowels (the inherent a first, so a syllable sorts before the same
// consonant with another vowel and before a conjunct), the vowels before
// the consonants, and the consonants before the nukta and the signs.
// Units the normalisation folds away (102, 103, 113, 117, 191, 192) have
// no key, nor have 151, 160, 164 and 203, which are left out of a key
// string.
constexpr CollKeyRow kSortOrder[] = {
    // unit offset
    {32,  0x00},  // space
    {33,  0x01},  // exclamation mark
    {34,  0x02},  // quotation mark
    {35,  0x03},  // number sign
    {36,  0x04},  // dollar sign
    {37,  0x05},  // percent sign
    {38,  0x06},  // ampersand
    {39,  0x07},  // right single quotation mark
    {40,  0x08},  // left parenthesis
    {41,  0x09},  // right parenthesis
    {42,  0x0A},  // asterisk
    {43,  0x0B},  // plus sign
    {44,  0x0C},  // comma
    {45,  0x0D},  // hyphen-minus
    {46,  0x0E},  // full stop
    {47,  0x0F},  // solidus
    {48,  0x10},  // colon
    {49,  0x11},  // semicolon
    {50,  0x12},  // less-than sign
    {51,  0x13},  // equals sign
    {52,  0x14},  // greater-than sign
    {53,  0x15},  // question mark
    {54,  0x16},  // commercial at
    {55,  0x17},  // left square bracket
    {56,  0x18},  // reverse solidus
    {57,  0x19},  // right square bracket
    {58,  0x1A},  // low line
    {59,  0x1B},  // left single quotation mark
    {60,  0x1C},  // left curly bracket
    {61,  0x1D},  // danda
    {62,  0x1E},  // right curly bracket
    {70,  0x2A},  // digit zero
    {71,  0x2B},  // digit one
    {72,  0x2C},  // digit two
    {73,  0x2D},  // digit three
    {74,  0x2E},  // digit four
    {75,  0x2F},  // digit five
    {76,  0x30},  // digit six
    {77,  0x31},  // digit seven
    {78,  0x32},  // digit eight
    {79,  0x33},  // digit nine
    {90,  0x37},  // candrabindu
    {91,  0x38},  // anusvara
    {92,  0x39},  // visarga
    {180, 0x3E},  // zero width joiner
    {181, 0x3F},  // zero width non-joiner
    {100, 0x44},  // a
    {101, 0x45},  // aa
    {104, 0x47},  // i
    {105, 0x48},  // ii
    {106, 0x49},  // u
    {107, 0x4A},  // uu
    {108, 0x4B},  // vocalic r
    {109, 0x4C},  // vocalic rr
    {110, 0x4D},  // vocalic l
    {111, 0x4E},  // vocalic ll
    {112, 0x4F},  // short e
    {114, 0x51},  // ee
    {115, 0x52},  // ai
    {116, 0x53},  // short o
    {118, 0x55},  // oo
    {119, 0x56},  // au
    {130, 0x5A},  // ka
    {131, 0x5B},  // kha
    {132, 0x5C},  // ga
    {133, 0x5D},  // gha
    {134, 0x5E},  // nga
    {135, 0x5F},  // ca
    {136, 0x60},  // cha
    {137, 0x61},  // ja
    {138, 0x62},  // jha
    {139, 0x63},  // nya
    {140, 0x64},  // tta
    {141, 0x65},  // ttha
    {142, 0x66},  // dda
    {143, 0x67},  // ddha
    {144, 0x68},  // nna
    {145, 0x69},  // ta
    {146, 0x6A},  // tha
    {147, 0x6B},  // da
    {148, 0x6C},  // dha
    {149, 0x6D},  // na
    {150, 0x6E},  // nnna; in the gap the layout leaves for it
    {152, 0x70},  // pa
    {153, 0x71},  // pha
    {154, 0x72},  // ba
    {155, 0x73},  // bha
    {156, 0x74},  // ma
    {157, 0x75},  // ya
    {158, 0x76},  // ra
    {159, 0x77},  // rra; in the gap the layout leaves for it
    {161, 0x79},  // la
    {162, 0x7A},  // lla
    {163, 0x7B},  // llla; in the gap the layout leaves for it
    {165, 0x7D},  // va
    {166, 0x7E},  // sha
    {167, 0x7F},  // ssa
    {168, 0x80},  // sa
    {169, 0x81},  // ha
    {190, 0x8A},  // nukta
    {200, 0x8B},  // om
    {201, 0x8C},  // rupee sign
    {202, 0x8D},  // avagraha
    {204, 0x8F},  // Vedic udatta
    {205, 0x90},  // Vedic double svarita
    {206, 0x91},  // Vedic prenkha
    {207, 0x8E},  // Vedic anudatta
    {208, 0x92},  // Vedic karshana
    {209, 0x93},  // Vedic dot below
    {210, 0x94},  // Vedic sign 1
    {211, 0x95},  // Vedic sign 2
    {212, 0x96},  // Vedic sign 3
    {213, 0x97},  // Vedic sign 4
    {214, 0x98},  // Vedic sign 5
    {215, 0x99},  // Vedic sign 6
};

}  // namespace

std::span<const CollKeyRow> SortOrderRows() { return kSortOrder; }

}  // namespace tvl
