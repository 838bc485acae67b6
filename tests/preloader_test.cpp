// The plugin preloader against stand-in plugins (fake_plugin.cpp) and the
// real Grantha plugin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmdline/Plugin.h"
#include "cmdline/SmallMsgDlg.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The module path without ".so", as the preloader takes a name.
std::string WithoutSo(const char* path) {
  std::string name(path);
  return name.substr(0, name.size() - 3);
}

TEST(Plugin, TheRealPluginIsValid) {
  const Plugin plugin(WithoutSo(TVL_GRAAPI_PATH));
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_TRUE(plugin.IsValid());
  EXPECT_NE(plugin.m_pfnConvert, nullptr);
}

TEST(Plugin, VersionComparesWithoutRegardToCase) {
  const Plugin plugin(WithoutSo(TVL_FAKE_UPPER_PATH));
  EXPECT_TRUE(plugin.IsValid());
}

TEST(Plugin, AnotherVersionStaysLoadedButInvalid) {
  const Plugin plugin(WithoutSo(TVL_FAKE_OTHER_PATH));
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_FALSE(plugin.IsValid());
}

TEST(Plugin, WithoutTheVersionExportItIsNeverAskedAndInvalid) {
  const Plugin plugin(WithoutSo(TVL_FAKE_NOVERSION_PATH));
  EXPECT_TRUE(plugin.IsLoaded());
  EXPECT_EQ(plugin.m_pfnGetAppVersion, nullptr);
  EXPECT_NE(plugin.m_pfnConvert, nullptr);
  EXPECT_FALSE(plugin.IsValid());
}

TEST(Plugin, AnEmptyVersionIsInvalid) {
  EXPECT_FALSE(Plugin(WithoutSo(TVL_FAKE_EMPTY_PATH)).IsValid());
}

TEST(Plugin, AMissingLibraryIsSilentlyInvalid) {
  testing::internal::CaptureStderr();
  const Plugin plugin("tvl_no_such_plugin");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(plugin.IsLoaded());
  EXPECT_FALSE(plugin.IsValid());
}

// Stand-ins named tvl_kanapi and tvl_devapi lie beside this test program,
// where the preloader looks first; they log their unloading.
TEST(ScriptPlugins, LoadsFromTheProgramFolderAndFreesInReverseOrder) {
  const test::ScratchFolder scratch("tvl-unload-order");
  const fs::path log = scratch / "unload-order.txt";
  test::ScopedEnvironment environment;
  environment.Set("TVL_FAKE_UNLOAD_LOG", log.string());
  {
    const ScriptPlugins plugins;
    EXPECT_TRUE(plugins[0].IsValid());   // tvl_kanapi
    EXPECT_TRUE(plugins[1].IsValid());   // tvl_devapi
    EXPECT_FALSE(plugins[2].IsLoaded());  // tvl_tamapi: nowhere
  }
  std::ifstream file(log);
  std::stringstream order;
  order << file.rdbuf();
  EXPECT_EQ(order.str(), "tvl_devapi\ntvl_kanapi\n");
}

TEST(SmallMsgDlg, ShowsNothingWhenStandardErrorIsNoTerminal) {
  testing::internal::CaptureStderr();
  SmallMsgDlg box;
  EXPECT_FALSE(box.CloseMessage());  // never shown
  box.ShowMessage("Conversion is in progress\n\nPlease wait");
  EXPECT_FALSE(box.CloseMessage());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SmallMsgDlg, PutsTheTextOnOneLine) {
  EXPECT_EQ(SmallMsgDlg::OneLine("Conversion is in progress\n\nPlease wait"),
            "Conversion is in progress. Please wait");
}

}  // namespace
}  // namespace tvl
