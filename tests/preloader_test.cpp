// The plugin preloader against stand-in plugins (fake_plugin.cpp) and the
// real Grantha plugin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmdline/PreloadedPlugins.h"
#include "cmdline/SmallMsgDlg.h"
#include "tests/scratch.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

// The real plugin must open, pass the version check and hand out its convert entry point.
TEST(Plugin, TheRealPluginIsValid) {
  const host::Plugin plugin(TVL_GRAAPI_PATH);
  EXPECT_TRUE(plugin.IsOpen());
  EXPECT_TRUE(plugin.IsValid());
  EXPECT_NE(plugin.convertFunction(), nullptr);
}

TEST(Plugin, VersionComparesWithoutRegardToCase) {
  const host::Plugin plugin(TVL_FAKE_UPPER_PATH);
  EXPECT_TRUE(plugin.IsValid());
}

TEST(Plugin, AnotherVersionStaysLoadedButInvalid) {
  const host::Plugin plugin(TVL_FAKE_OTHER_PATH);
  EXPECT_TRUE(plugin.IsOpen());
  EXPECT_FALSE(plugin.IsValid());
}

// Without the version export the version is never read, although convert is found.
TEST(Plugin, WithoutTheVersionExportItIsNeverAskedAndInvalid) {
  const host::Plugin plugin(TVL_FAKE_NOVERSION_PATH);
  EXPECT_TRUE(plugin.IsOpen());
  EXPECT_EQ(plugin.getAppVersionFunction(), nullptr);
  EXPECT_NE(plugin.convertFunction(), nullptr);
  EXPECT_FALSE(plugin.IsValid());
}

TEST(Plugin, AnEmptyVersionIsInvalid) {
  EXPECT_FALSE(host::Plugin(TVL_FAKE_EMPTY_PATH).IsValid());
}

TEST(Plugin, AMissingLibraryIsSilentlyInvalid) {
  testing::internal::CaptureStderr();
  host::Plugin plugin;
  // A missing file leaves the plugin closed and invalid, and nothing is written to standard error.
  plugin.LoadBesideProgram("tvl_no_such_plugin.so");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(plugin.IsOpen());
  EXPECT_FALSE(plugin.IsValid());
}

// Stand-ins named tvl_kanapi and tvl_devapi lie beside this test program,
// where the preloader looks first; they log their unloading.
TEST(PreloadedPlugins, LoadsFromTheProgramFolderAndFreesInReverseOrder) {
  const test::ScratchFolder scratch("tvl-unload-order");
  const fs::path log = scratch / "unload-order.txt";
  test::ScopedEnvironment environment;
  environment.Set("TVL_FAKE_UNLOAD_LOG", log.string());
  {
    const PreloadedPlugins plugins;
    EXPECT_TRUE(plugins[0].IsValid());   // tvl_kanapi
    EXPECT_TRUE(plugins[1].IsValid());   // tvl_devapi
    EXPECT_FALSE(plugins[2].IsOpen());  // tvl_tamapi: nowhere
  }
  std::ifstream file(log);
  std::stringstream order;
  order << file.rdbuf();
  // tvl_devapi was loaded after tvl_kanapi, so reverse order frees it first.
  EXPECT_EQ(order.str(), "tvl_devapi\ntvl_kanapi\n");
}

TEST(SmallMsgDlg, ShowsNothingWhenStandardErrorIsNoTerminal) {
  // With standard error captured to a file, it is no terminal, so the box is never shown and
  // CloseMessage reports false.
  testing::internal::CaptureStderr();
  SmallMsgDlg box;
  EXPECT_FALSE(box.CloseMessage());  // never shown
  box.ShowMessage("Conversion is in progress\n\nPlease wait");
  EXPECT_FALSE(box.CloseMessage());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SmallMsgDlg, PutsTheTextOnOneLine) {
  // The blank line between the two parts becomes a full stop and one space.
  EXPECT_EQ(SmallMsgDlg::OneLine("Conversion is in progress\n\nPlease wait"),
            "Conversion is in progress. Please wait");
}

}  // namespace
}  // namespace tvl
