// The lists made from scripts.txt: the family the programs know, in the
// order of the script identifiers, and the scripts this build makes a
// plugin of; and the service's place for each plugin of the family, asked
// for any identifier at all.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/BuiltScripts.h"
#include "common/ScriptFamily.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl {
namespace {

struct Member {
  const char* name;
  int id;
  const char* plugin;
};

// The twelve script plugins of the family, identifiers 11 to 22.
constexpr Member kTwelve[] = {
    {"Kannada", 11, "tvl_kanapi"},   {"Devanagari", 12, "tvl_devapi"}, {"Tamil", 13, "tvl_tamapi"},
    {"Telugu", 14, "tvl_telapi"},    {"Malayalam", 15, "tvl_malapi"},  {"Gujarati", 16, "tvl_gujapi"},
    {"Gurmukhi", 17, "tvl_gurapi"},  {"Bengali", 18, "tvl_benapi"},    {"Oriya", 19, "tvl_oriapi"},
    {"Tulu", 20, "tvl_tulapi"},      {"Sinhala", 21, "tvl_sinapi"},    {"Grantha", 22, "tvl_graapi"},
};

TEST(ScriptList, FamilyBeginsWithTheTwelveInTheOrderOfTheirIdentifiers) {
  ASSERT_GE(kScriptFamily.size(), std::size(kTwelve));
  for (std::size_t i = 0; i < std::size(kTwelve); ++i) {
    EXPECT_STREQ(kScriptFamily[i].scriptName, kTwelve[i].name) << i;
    EXPECT_EQ(kScriptFamily[i].scriptId, kTwelve[i].id) << i;
    EXPECT_STREQ(kScriptFamily[i].pluginName, kTwelve[i].plugin) << i;
    EXPECT_EQ(FamilyMemberOf(kTwelve[i].id), &kScriptFamily[i]) << i;
  }
  for (std::size_t i = 1; i < kScriptFamily.size(); ++i)
    EXPECT_LT(kScriptFamily[i - 1].scriptId, kScriptFamily[i].scriptId) << i;
}

TEST(ScriptList, GranthaIsTheFirstBuiltScriptAndTuluTheSecond) {
  ASSERT_GE(kBuiltScripts.size(), 2u);
  EXPECT_EQ(kBuiltScripts[0].name, "Grantha");
  EXPECT_EQ(kBuiltScripts[0].plugin, "tvl_graapi");
  EXPECT_EQ(kBuiltScripts[0].scriptId, 22);
  EXPECT_EQ(kBuiltScripts[0].digitZero, u'\u0BE6');  // TAMIL DIGIT ZERO
  EXPECT_EQ(kBuiltScripts[1].name, "Tulu");
  EXPECT_EQ(kBuiltScripts[1].plugin, "tvl_tulapi");
  EXPECT_EQ(kBuiltScripts[1].scriptId, 20);
  EXPECT_EQ(kBuiltScripts[1].digitZero, u'\u0CE6');  // KANNADA DIGIT ZERO
  for (const BuiltScript& script : kBuiltScripts) {
    const ScriptFamilyMember* member = FamilyMemberOf(script.scriptId);
    ASSERT_NE(member, nullptr) << script.name;
    EXPECT_EQ(member->scriptName, script.name);
    EXPECT_EQ(member->pluginName, script.plugin);
  }
}

TEST(ScriptList, NoMemberForAnIdentifierOutsideTheFamily) {
  for (const int id : {INT_MIN, -1, 0, 1, kScriptOther, 9, 100, INT_MAX}) {
    EXPECT_EQ(FamilyMemberOf(id), nullptr) << id;
    EXPECT_FALSE(FamilyIndexOf(id).has_value()) << id;
  }
}

// An identifier outside the family is a failure returned, never a place
// past the service's arrays.
TEST(ScriptPlugins, AnIdentifierOutsideTheFamilyIsAFailure) {
  util::ScriptPlugins plugins;
  const int last = kScriptFamily.back().scriptId;
  for (const int id : {INT_MIN, -1, 0, kScriptOther, last + 1, last + 10, INT_MAX}) {
    util::Failure get;
    EXPECT_EQ(plugins.Get(id, get), nullptr) << id;
    EXPECT_EQ(get.code, TVL_UTIL_MISSING_PLUGIN) << id;
    EXPECT_NE(get.message.find(std::to_string(id)), std::string::npos) << get.message;
    util::Failure writer;
    EXPECT_EQ(plugins.GetWriter(id, "UNICODE", writer), nullptr) << id;
    EXPECT_EQ(writer.code, TVL_UTIL_MISSING_PLUGIN) << id;
  }
}

}  // namespace
}  // namespace tvl
