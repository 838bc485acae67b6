// The key readers' long runs read in parts cut after blanks, one token of
// each part in turn, against the same runs read one token after another:
// the whole output buffer, what is left past the terminator included, at
// every run length and at many output sizes.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/Inscript_TvlCode.h"
#include "engine/lookup/KeyTokenTables.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

class KbdReader : public LayoutKeyboard {
 public:
  using TvlKbd_TvlCode::KeyTokens;
};

class InscriptReader : public Inscript_TvlCode {
 public:
  explicit InscriptReader(const char* language) {
    FillInscriptTables();
    PropertiesChanged({{TVL_KEY_LANGUAGE, language}});
  }
  using Inscript_TvlCode::KeyTokens;
};

// A layout's reader read in parts (as many as asked, of at least fewest
// bytes) beside one that reads a token at a time.
struct Readers {
  std::unique_ptr<TextConverter> parts;
  std::unique_ptr<TextConverter> tokens;
  KeyTokenTables* partTables;
};

template <class Reader, class... Args>
Readers MakeReaders(int parts, int fewest, Args... args) {
  auto inParts = std::make_unique<Reader>(args...);
  auto byTokens = std::make_unique<Reader>(args...);
  inParts->KeyTokens().SetReadParts(parts, fewest);
  byTokens->KeyTokens().SetReadParts(1);
  KeyTokenTables* tables = &inParts->KeyTokens();
  return {std::move(inParts), std::move(byTokens), tables};
}

struct Layout {
  const char* name;
  std::string_view keys;  // of a word
  std::string_view heavy;  // keys that write the most units per byte
  Readers (*make)(int parts, int fewest);
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

constexpr std::string_view kKbdKeys = "aAiIuURExYOoVkKgGZcCjJzqQwWNtTdDnpPbBmyrlLvSXshfFMH*^&@1.,";
constexpr std::string_view kInscriptKeys =
    "DERFGTW!ZSAQ+efrgtwq=@zsa\\`kKiIU;:pP}'\"[{ClLoOvVhHyYc/jJnNBbMmu]d#$%xX_^&*>.,-()1";

const Layout kLayouts[] = {
    {"Kbd", kKbdKeys, "kxF", [](int p, int f) { return MakeReaders<KbdReader>(p, f); }},
    {"InscriptHindi", kInscriptKeys, "%",
     [](int p, int f) { return MakeReaders<InscriptReader>(p, f, "Hindi"); }},
    {"InscriptMarathi", kInscriptKeys, "%",
     [](int p, int f) { return MakeReaders<InscriptReader>(p, f, "Marathi"); }},
    {"InscriptBengali", kInscriptKeys, "%",
     [](int p, int f) { return MakeReaders<InscriptReader>(p, f, "Bengali"); }},
};

// Words of keys between blanks, with what a cut after a blank must not
// disturb: a dead consonant or a halant before a blank, the reph key or a
// vowel key after one, several blanks, line ends and control bytes, bytes
// no key uses (alone, or a stretch that writes nothing), a long stretch
// without a blank, and words of the keys that write the most units per
// byte.
std::string KeyText(Generator& random, const Layout& layout, int length) {
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    switch (random.Uniform(0, 24)) {
      case 0: text += "kf"; break;
      case 1: text += "kd"; break;
      case 2: text += "F"; break;
      case 3: text += "  "; break;
      case 4: text += "\n"; break;
      case 5: text += static_cast<char>(random.Uniform(1, 31)); break;
      case 6:
        for (int k = random.OneIn(3) ? random.Uniform(8, 40) : 1; k > 0; --k)
          text += static_cast<char>(random.Uniform(128, 255));
        break;
      case 7:
        if (random.OneIn(4))
          for (int k = random.Uniform(100, 400); k > 0; --k) text += layout.keys[random.Index(layout.keys.size())];
        break;
      case 8:
        for (int k = random.Uniform(10, 200); k > 0; --k) text += layout.heavy[random.Index(layout.heavy.size())];
        break;
      default:
        for (int k = random.Uniform(1, 9); k > 0; --k) text += layout.keys[random.Index(layout.keys.size())];
        break;
    }
    text += ' ';
  }
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Both readers over the first n bytes of text into buffers of outSize
// units, alike down to the last byte past the terminator (and nothing
// written past outSize).
void ExpectSameRead(const Readers& readers, const std::string& text, int n, int outSize) {
  constexpr TvlUnit kFill = 0xA5;
  std::vector<TvlUnit> inParts(static_cast<std::size_t>(outSize) + 16, kFill);
  std::vector<TvlUnit> byTokens(inParts);
  int partsWritten = -1;
  int tokensWritten = -1;
  const int partsConsumed = readers.parts->ReadExact(text.data(), n, inParts.data(), outSize, partsWritten);
  const int tokensConsumed = readers.tokens->ReadExact(text.data(), n, byTokens.data(), outSize, tokensWritten);
  ASSERT_EQ(partsConsumed, tokensConsumed) << "n " << n << " outSize " << outSize;
  ASSERT_EQ(partsWritten, tokensWritten) << "n " << n << " outSize " << outSize;
  ASSERT_EQ(inParts, byTokens) << "n " << n << " outSize " << outSize << " of \"" << text.substr(0, n) << "\"";
}

class KeyReadParts : public testing::TestWithParam<Layout> {};
std::string LayoutName(const testing::TestParamInfo<Layout>& layout) { return layout.param.name; }
INSTANTIATE_TEST_SUITE_P(Layouts, KeyReadParts, testing::ValuesIn(kLayouts), LayoutName);

// Small parts: many cuts, parts that write less than a token's room (which
// do not join), parts that outgrow their room.
TEST_P(KeyReadParts, EveryRunLengthReadsAsTokenByToken) {
  Generator random(811);
  for (int parts = 2; parts <= KeyTokenTables::kMaxReadParts; ++parts) {
    const Readers readers = GetParam().make(parts, 8);
    for (int i = 0; i < 4; ++i) {
      const std::string text = KeyText(random, GetParam(), 700);
      for (int n = 0; n <= static_cast<int>(text.size()); ++n) {
        ExpectSameRead(readers, text, n, 4 * n + 1000);
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(readers.partTables->ScratchUnits(), 0u) << "no run was read in parts";
  }
}

// Every output size, from none at all to more than enough: the parts are
// read only where every part has room, and the token-by-token read goes on
// where they end.
TEST_P(KeyReadParts, EveryOutputSizeReadsAsTokenByToken) {
  Generator random(812);
  for (const int parts : {2, 4}) {
    const Readers readers = GetParam().make(parts, 32);
    for (int i = 0; i < 3; ++i) {
      const std::string text = KeyText(random, GetParam(), 900);
      const int n = static_cast<int>(text.size());
      // One size after another where the parts may be read, further
      // apart below.
      for (int outSize = 1; outSize <= 3 * n + 1200; outSize += outSize < 2 * n ? 7 : 1) {
        ExpectSameRead(readers, text, n, outSize);
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(readers.partTables->ScratchUnits(), 0u) << "no run was read in parts";
  }
}

// Runs as long as the pieces a conversion reads, with the parts as long as
// they are by default.
TEST_P(KeyReadParts, LongRunsReadAsTokenByToken) {
  Generator random(813);
  const Readers readers = GetParam().make(KeyTokenTables::kDefaultReadParts, KeyTokenTables::kMinPartBytes);
  for (int i = 0; i < 6; ++i) {
    const std::string text = KeyText(random, GetParam(), 70000);
    const int n = random.Uniform(60000, 70000);
    ExpectSameRead(readers, text, n, 4 * n + 1000);
    ExpectSameRead(readers, text, n, 2 * n + 700);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(readers.partTables->ScratchUnits(), 0u) << "no run was read in parts";
}

// A reader that breaks the promise that a blank ends what it carries: "#"
// is held and written before the next key, blank or not. Its parts end
// with something carried, and the run is read again token by token.
class CarryingReader {
 public:
  explicit CarryingReader(int parts) {
    m_tables.Fill(
        [](TvlUnit unit) {
          if (unit == '#') return KeyTokenTables::OwnPath();
          return KeyTokenTables::MakePart(&unit, 1, 1, 0, KeyTokenTables::kLeadUnits);
        },
        [](TvlUnit) { return std::uint64_t{0}; }, [](TvlUnit) { return KeyTokenTables::OwnPath(); },
        [](TvlUnit) { return KeyTokenTables::OwnPath(); });
    m_tables.SetReadParts(parts, 8);
  }
  int Read(const std::string& text, int n, TvlUnit* out, int outSize, int& written) {
    TvlUnit token[8];
    return m_tables.ReadTokenRun(
        reinterpret_cast<const TvlUnit*>(text.data()), n, out, outSize, written, token,
        [this] { return !m_held; }, [this] { m_held = false; },
        [](KeyTokenTables::Found, const TvlUnit*) { return true; },
        [this](const TvlUnit* at, TvlUnit* tok) -> TokenStep {
          if (at[0] == '#') {
            m_held = true;
            tok[0] = 0;
            return {1, 0};
          }
          if (at[0] == ' ') {
            tok[0] = ' ';
            tok[1] = 0;
            return {1, 1};
          }
          int length = 0;
          if (m_held) tok[length++] = '#';
          tok[length++] = at[0];
          tok[length] = 0;
          m_held = false;
          return {1, length};
        });
  }

 private:
  KeyTokenTables m_tables;
  bool m_held = false;
};

TEST(KeyReadPartsCarried, PartsEndingWithSomethingCarriedAreReadAgainTokenByToken) {
  Generator random(814);
  for (int i = 0; i < 20; ++i) {
    std::string text;
    while (text.size() < 400) text += random.OneIn(5) ? "# " : random.OneIn(2) ? "ab " : "c#d ";
    CarryingReader inParts(random.Uniform(2, 4));
    CarryingReader byTokens(1);
    std::vector<TvlUnit> a(2000, 0xA5);
    std::vector<TvlUnit> b(a);
    int aWritten = -1;
    int bWritten = -1;
    const int n = static_cast<int>(text.size());
    EXPECT_EQ(inParts.Read(text, n, a.data(), 1990, aWritten), byTokens.Read(text, n, b.data(), 1990, bWritten));
    EXPECT_EQ(aWritten, bWritten);
    ASSERT_EQ(a, b) << text;
  }
}

}  // namespace
}  // namespace tvl::test
