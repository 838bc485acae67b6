// The plugin shell seen from inside: what TvlSetProperty stores, key for
// key, and how many conversion contexts it builds.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/shell/PluginApp.h"
#include "tests/built_scripts.h"

namespace tvl {
namespace {

// The definitions the build links in are the list's scripts, line by line:
// a definition under another name or plugin than its line fails here.
TEST(BuiltScripts, EachDefinitionIsItsLineOfTheList) {
  const auto definitions = BuiltScriptDefinitions();
  ASSERT_EQ(definitions.size(), std::size(kBuiltScripts));
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    EXPECT_EQ(definitions[i]->listed.name, kBuiltScripts[i].name);
    EXPECT_EQ(definitions[i]->listed.plugin, kBuiltScripts[i].plugin);
  }
}

TEST(PluginProperties, AreStoredUnderTheirExactKeys) {
  TvlPluginApp app(kGranthaScript);
  app.SetProperty("TVL_KEY_LANGUAGE", "Sanskrit");
  app.SetProperty("tvl_key_language", "other");  // keys are compared exactly
  app.SetProperty("TVL_KEY_BRL_NEMETH", "TRUE");
  app.SetProperty("TVL_KEY_BRL_NEMETH", "FALSE");  // a later store replaces the value
  app.SetProperty(nullptr, nullptr);               // stored as the empty key and value
  const PropertyMap expected = {{"TVL_KEY_LANGUAGE", "Sanskrit"},
                                {"tvl_key_language", "other"},
                                {"TVL_KEY_BRL_NEMETH", "FALSE"},
                                {"", ""}};
  EXPECT_EQ(app.GetPropertyMap(), expected);
}

std::int32_t ConvertOnce(TvlPluginApp& app, const std::string& phonetic) {
  std::vector<char16_t> out(static_cast<std::size_t>(
      app.Convert(phonetic.c_str(), "PHONETIC", nullptr, "UNICODE", 0)));
  return app.Convert(phonetic.c_str(), "PHONETIC", out.data(), "UNICODE",
                     static_cast<std::int32_t>(out.size()));
}

TEST(PluginContexts, OneServesCallsInTurnAndAFewServeCallsAtOnce) {
  TvlPluginApp app(kGranthaScript);
  std::string phonetic;
  for (int i = 0; i < 2000; ++i) phonetic += "tasmin grAme dharmaSIlaH k~ruShIvalaH vasati ";
  for (int i = 0; i < 5; ++i) ASSERT_GT(ConvertOnce(app, phonetic), 0);
  EXPECT_EQ(app.ContextCount(), 1u);

  // Calls overlap nearly always; a few tries make sure they did once.
  for (int attempt = 0; attempt < 50 && app.ContextCount() == 1; ++attempt) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < 3; ++i) EXPECT_GT(ConvertOnce(app, phonetic), 0);
      });
    for (std::thread& thread : threads) thread.join();
  }
  EXPECT_GT(app.ContextCount(), 1u);
  EXPECT_LE(app.ContextCount(), kMaxConversionContexts);
}

}  // namespace
}  // namespace tvl
