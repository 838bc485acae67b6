#include "tvl_graapi/Gra_TvlCode_CollCode.h"

namespace tvl {
namespace {

// Grantha sort keys, U+EB20 on. Punctuation sorts before digits, digits
// before the nasal signs, those before the joiners, the joiners before the
// vowels (the inherent a first, so a syllable sorts before the same
// consonant with another vowel and before a conjunct), the vowels before
// the consonants, and the consonants before the nukta and the signs.
// Units the normalisation folds away (102, 103, 113, 117, 191, 192) have
// no key, nor have 151, 160, 164 and 203, which are left out of a key
// string.
constexpr CollKeyRow kGranthaKeys[] = {
    // unit key
    {32,  0xEB20},  // space
    {33,  0xEB21},  // exclamation mark
    {34,  0xEB22},  // quotation mark
    {35,  0xEB23},  // number sign
    {36,  0xEB24},  // dollar sign
    {37,  0xEB25},  // percent sign
    {38,  0xEB26},  // ampersand
    {39,  0xEB27},  // right single quotation mark
    {40,  0xEB28},  // left parenthesis
    {41,  0xEB29},  // right parenthesis
    {42,  0xEB2A},  // asterisk
    {43,  0xEB2B},  // plus sign
    {44,  0xEB2C},  // comma
    {45,  0xEB2D},  // hyphen-minus
    {46,  0xEB2E},  // full stop
    {47,  0xEB2F},  // solidus
    {48,  0xEB30},  // colon
    {49,  0xEB31},  // semicolon
    {50,  0xEB32},  // less-than sign
    {51,  0xEB33},  // equals sign
    {52,  0xEB34},  // greater-than sign
    {53,  0xEB35},  // question mark
    {54,  0xEB36},  // commercial at
    {55,  0xEB37},  // left square bracket
    {56,  0xEB38},  // reverse solidus
    {57,  0xEB39},  // right square bracket
    {58,  0xEB3A},  // low line
    {59,  0xEB3B},  // left single quotation mark
    {60,  0xEB3C},  // left curly bracket
    {61,  0xEB3D},  // danda
    {62,  0xEB3E},  // right curly bracket
    {70,  0xEB4A},  // digit zero
    {71,  0xEB4B},  // digit one
    {72,  0xEB4C},  // digit two
    {73,  0xEB4D},  // digit three
    {74,  0xEB4E},  // digit four
    {75,  0xEB4F},  // digit five
    {76,  0xEB50},  // digit six
    {77,  0xEB51},  // digit seven
    {78,  0xEB52},  // digit eight
    {79,  0xEB53},  // digit nine
    {90,  0xEB57},  // candrabindu
    {91,  0xEB58},  // anusvara
    {92,  0xEB59},  // visarga
    {180, 0xEB5E},  // zero width joiner
    {181, 0xEB5F},  // zero width non-joiner
    {100, 0xEB64},  // a
    {101, 0xEB65},  // aa
    {104, 0xEB67},  // i
    {105, 0xEB68},  // ii
    {106, 0xEB69},  // u
    {107, 0xEB6A},  // uu
    {108, 0xEB6B},  // vocalic r
    {109, 0xEB6C},  // vocalic rr
    {110, 0xEB6D},  // vocalic l
    {111, 0xEB6E},  // vocalic ll
    {112, 0xEB6F},  // short e
    {114, 0xEB71},  // ee
    {115, 0xEB72},  // ai
    {116, 0xEB73},  // short o
    {118, 0xEB75},  // oo
    {119, 0xEB76},  // au
    {130, 0xEB7A},  // ka
    {131, 0xEB7B},  // kha
    {132, 0xEB7C},  // ga
    {133, 0xEB7D},  // gha
    {134, 0xEB7E},  // nga
    {135, 0xEB7F},  // ca
    {136, 0xEB80},  // cha
    {137, 0xEB81},  // ja
    {138, 0xEB82},  // jha
    {139, 0xEB83},  // nya
    {140, 0xEB84},  // tta
    {141, 0xEB85},  // ttha
    {142, 0xEB86},  // dda
    {143, 0xEB87},  // ddha
    {144, 0xEB88},  // nna
    {145, 0xEB89},  // ta
    {146, 0xEB8A},  // tha
    {147, 0xEB8B},  // da
    {148, 0xEB8C},  // dha
    {149, 0xEB8D},  // na
    {150, 0xEB8E},  // nnna; in the gap the layout leaves for it
    {152, 0xEB90},  // pa
    {153, 0xEB91},  // pha
    {154, 0xEB92},  // ba
    {155, 0xEB93},  // bha
    {156, 0xEB94},  // ma
    {157, 0xEB95},  // ya
    {158, 0xEB96},  // ra
    {159, 0xEB97},  // rra; in the gap the layout leaves for it
    {161, 0xEB99},  // la
    {162, 0xEB9A},  // lla
    {163, 0xEB9B},  // llla; in the gap the layout leaves for it
    {165, 0xEB9D},  // va
    {166, 0xEB9E},  // sha
    {167, 0xEB9F},  // ssa
    {168, 0xEBA0},  // sa
    {169, 0xEBA1},  // ha
    {190, 0xEBAA},  // nukta
    {200, 0xEBAB},  // om
    {201, 0xEBAC},  // rupee sign
    {202, 0xEBAD},  // avagraha
    {204, 0xEBAF},  // Vedic udatta
    {205, 0xEBB0},  // Vedic double svarita
    {206, 0xEBB1},  // Vedic prenkha
    {207, 0xEBAE},  // Vedic anudatta
    {208, 0xEBB2},  // Vedic karshana
    {209, 0xEBB3},  // Vedic dot below
    {210, 0xEBB4},  // Vedic sign 1
    {211, 0xEBB5},  // Vedic sign 2
    {212, 0xEBB6},  // Vedic sign 3
    {213, 0xEBB7},  // Vedic sign 4
    {214, 0xEBB8},  // Vedic sign 5
    {215, 0xEBB9},  // Vedic sign 6
};

}  // namespace

std::span<const CollKeyRow> GranthaCollationKeys() { return kGranthaKeys; }

Gra_TvlCode_CollCode::Gra_TvlCode_CollCode() { AddKeyRows(kGranthaKeys); }

}  // namespace tvl
