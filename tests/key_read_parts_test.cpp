// The key readers' kernel: long runs read in parts cut after blanks, one
// token of each part in turn, against the same runs read in one loop: the
// output through its terminator, with nothing written at or past outSize,
// at every run length and at many output sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formats/Inscript_TvlCode.h"
#include "engine/lookup/KeyTokenTables.h"
#include "engine/shell/ScriptConverters.h"
#include "tests/guarded_output.h"
#include "tests/random_text.h"

namespace tvl::test {
namespace {

class KbdReader : public LayoutKeyboard {
 public:
  using TvlKbd_TvlCode::Runs;
};

class InscriptReader : public Inscript_TvlCode {
 public:
  explicit InscriptReader(const char* language) {
    FillInscriptTables();
    PropertiesChanged({{TVL_KEY_LANGUAGE, language}});
  }
  using Inscript_TvlCode::Runs;
};

// A layout's reader read in parts (as many as asked, of at least fewest
// bytes) beside one that reads a token at a time.
struct Readers {
  std::unique_ptr<TextConverter> parts;
  std::unique_ptr<TextConverter> tokens;
  PartsRunner<TvlUnit>* partRuns;
};

template <class Reader, class... Args>
Readers MakeReaders(int parts, int fewest, Args... args) {
  auto inParts = std::make_unique<Reader>(args...);
  auto byTokens = std::make_unique<Reader>(args...);
  inParts->Runs().SetParts(parts, fewest);
  byTokens->Runs().SetParts(1);
  PartsRunner<TvlUnit>* runs = &inParts->Runs();
  return {std::move(inParts), std::move(byTokens), runs};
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
// units, alike through the terminator, and nothing written at or past
// outSize.
void ExpectSameRead(const Readers& readers, const std::string& text, int n, int outSize) {
  GuardedOutput<TvlUnit> inParts(outSize);
  GuardedOutput<TvlUnit> inOneLoop(outSize);
  int partsWritten = -1;
  int loopWritten = -1;
  const int partsConsumed = readers.parts->ReadExact(text.data(), n, inParts.data(), outSize, partsWritten);
  const int loopConsumed = readers.tokens->ReadExact(text.data(), n, inOneLoop.data(), outSize, loopWritten);
  ASSERT_TRUE(inParts.GuardsIntact() && inOneLoop.GuardsIntact()) << "n " << n << " outSize " << outSize;
  ASSERT_EQ(partsConsumed, loopConsumed) << "n " << n << " outSize " << outSize;
  ASSERT_EQ(partsWritten, loopWritten) << "n " << n << " outSize " << outSize;
  const int through = std::min(partsWritten + 1, outSize);
  ASSERT_TRUE(std::equal(inParts.data(), inParts.data() + through, inOneLoop.data()))
      << "n " << n << " outSize " << outSize << " of \"" << text.substr(0, n) << "\"";
}

class KeyReadParts : public testing::TestWithParam<Layout> {};
std::string LayoutName(const testing::TestParamInfo<Layout>& layout) { return layout.param.name; }
INSTANTIATE_TEST_SUITE_P(Layouts, KeyReadParts, testing::ValuesIn(kLayouts), LayoutName);

// Small parts: many cuts, parts that write less than a token's room (which
// do not join), parts that outgrow their room.
TEST_P(KeyReadParts, EveryRunLengthReadsAsInOneLoop) {
  Generator random(811);
  for (int parts = 2; parts <= PartsRunner<TvlUnit>::kMostParts; ++parts) {
    const Readers readers = GetParam().make(parts, 8);
    for (int i = 0; i < 4; ++i) {
      const std::string text = KeyText(random, GetParam(), 700);
      for (int n = 0; n <= static_cast<int>(text.size()); ++n) {
        ExpectSameRead(readers, text, n, 4 * n + 1000);
        if (HasFatalFailure()) return;
      }
    }
    EXPECT_GT(readers.partRuns->JoinedParts(), 0) << "no part was joined";
  }
}

// Every output size, from none at all to more than enough: the parts are
// read only where every part has room, and the token-by-token read goes on
// where they end.
TEST_P(KeyReadParts, EveryOutputSizeReadsAsInOneLoop) {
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
    EXPECT_GT(readers.partRuns->JoinedParts(), 0) << "no part was joined";
  }
}

// Runs as long as the pieces a conversion reads, with the parts as long as
// they are by default.
TEST_P(KeyReadParts, LongRunsReadAsInOneLoop) {
  Generator random(813);
  const Readers readers = GetParam().make(PartsRunner<TvlUnit>::kMostParts, PartsRunner<TvlUnit>::kFewestPartUnits);
  for (int i = 0; i < 6; ++i) {
    const std::string text = KeyText(random, GetParam(), 70000);
    const int n = random.Uniform(60000, 70000);
    ExpectSameRead(readers, text, n, 4 * n + 1000);
    ExpectSameRead(readers, text, n, 2 * n + 700);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(readers.partRuns->JoinedParts(), 0) << "no part was joined";
}

// A reader that breaks the promise that a blank ends what it carries: "#"
// is held and written before the next key, blank or not. Its parts end
// with something carried, and are not joined: the one loop goes on from
// where the part before ended.
class CarryingReader {
 public:
  explicit CarryingReader(int parts) {
    m_tables.Fill(
        [](TvlUnit unit) {
          if (unit == '#') return KeyTokenTables::OwnPath();
          return KeyTokenTables::MakeShare(&unit, 1, 1, 0, KeyTokenTables::kLeadUnits);
        },
        [](TvlUnit) { return std::uint64_t{0}; }, [](TvlUnit) { return KeyTokenTables::OwnPath(); },
        [](TvlUnit) { return KeyTokenTables::OwnPath(); });
    m_runs.SetParts(parts, 8);
  }
  int Read(const std::string& text, int n, TvlUnit* out, int outSize, int& written) {
    const auto* bytes = reinterpret_cast<const TvlUnit*>(text.data());
    const auto readToken = [this](const TvlUnit* at, TvlUnit* tok) -> TokenStep {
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
    };
    KeyReadKernel kernel(
        m_tables, 8, [this] { return !m_held; }, [this] { m_held = false; },
        [](KeyTokenTables::Found, const TvlUnit*) { return true; }, readToken);
    written = 0;
    out[0] = 0;
    int consumed = 0;
    m_runs.Run(kernel, bytes, n, out, outSize, consumed, written);
    TvlUnit token[8];
    ContinueTokenRun(bytes, n, consumed, out, outSize, written, token, readToken, [](int) { return false; });
    return consumed;
  }
  int JoinedParts() const { return m_runs.JoinedParts(); }

 private:
  KeyTokenTables m_tables;
  PartsRunner<TvlUnit> m_runs;
  bool m_held = false;
};

TEST(KeyReadPartsCarried, PartsAfterSomethingCarriedAreNotJoined) {
  Generator random(814);
  int joined = 0;
  for (int i = 0; i < 20; ++i) {
    std::string text;
    while (text.size() < 400) text += random.OneIn(5) ? "# " : random.OneIn(2) ? "ab " : "c#d ";
    CarryingReader inParts(random.Uniform(2, 4));
    CarryingReader inOneLoop(1);
    GuardedOutput<TvlUnit> a(1990);
    GuardedOutput<TvlUnit> b(1990);
    int aWritten = -1;
    int bWritten = -1;
    const int n = static_cast<int>(text.size());
    EXPECT_EQ(inParts.Read(text, n, a.data(), 1990, aWritten), inOneLoop.Read(text, n, b.data(), 1990, bWritten));
    EXPECT_EQ(aWritten, bWritten);
    EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
    ASSERT_EQ(a.Text(), b.Text()) << text;
    joined += inParts.JoinedParts();
  }
  EXPECT_GT(joined, 0) << "no part was joined";
}

}  // namespace
}  // namespace tvl::test
