// The plugin shell's property map, seen from inside: what TvlSetProperty
// stores, key for key.
#include <gtest/gtest.h>

#include "engine/PluginApp.h"
#include "tvl_graapi/GraScript.h"

namespace tvl {
namespace {

TEST(PluginProperties, AreStoredUnderTheirExactKeys) {
  TvlPluginApp app(GranthaScript());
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

}  // namespace
}  // namespace tvl
