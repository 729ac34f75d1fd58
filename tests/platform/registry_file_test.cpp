/*
 * Tests the registry functions on top of a plain file, whose place comes from TONVERT_REGISTRY or
 * else from the config folder. Each test starts with a ComScope that points the variable at a file
 * of its own, and some tests then redirect it. They check text and key handling, deletion, unusual
 * targets, writers in several processes, and the errors that bad class entries give.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/com.h"

namespace tonvert::test {
namespace {

LSTATUS Set(const std::string& key, const std::string& text) {
  const WideString wide = ToUtf16(text);
  // The size is in bytes and includes the terminating zero: "x" gives (1 + 1) * 2 = 4.
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, ToUtf16(key).c_str(), nullptr, REG_SZ, wide.c_str(),
                         static_cast<DWORD>(wide.size() + 1) * sizeof(WCHAR));
}

class RegistryFile : public testing::Test {
  ComScope m_Com;
};

TEST_F(RegistryFile, KeepsAnyTextUnderKeysOfAnyCase) {
  // Has a tab, a line break, a non-ASCII letter and percent signs, one of them before a letter and
  // one at the end. All of it has to come back unchanged.
  const std::string awkward = "/a\tb\n100%t \u00E9%";
  Set("Key", "replaced");
  EXPECT_EQ(Set("KEY", awkward), ERROR_SUCCESS);
  EXPECT_EQ(RegistryText("key"), awkward);
}

TEST_F(RegistryFile, DeletesATreeButNotKeysThatStartAlike) {
  // "A\B" lies below "A" and goes with it, while "A.1" only shares its first letter and has to
  // stay.
  for (const char* key : {"A", "A\\B", "A.1"}) Set(key, "x");
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"a"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"a"), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(RegistryText("A\\B"));
  EXPECT_TRUE(RegistryText("A.1"));
}

TEST_F(RegistryFile, FallsBackOnTheConfigFolderAndReportsOneThatCannotBeWritten) {
  const TempDir config;
  // The changed environment outlasts this test, but the next ComScope sets TONVERT_REGISTRY
  // afresh.
  unsetenv("TONVERT_REGISTRY");
  setenv("XDG_CONFIG_HOME", config.Path().c_str(), true);
  EXPECT_EQ(Set("Key", "x"), ERROR_SUCCESS);
  EXPECT_TRUE(exists(config / "tonvert4/registry"));

  // The path leads through a regular file, so no folder can be created there.
  setenv("TONVERT_REGISTRY", (config / "tonvert4/registry/below-a-file").c_str(), true);
  EXPECT_EQ(Set("Key", "x"), ERROR_REGISTRY_IO_FAILED);
}

TEST_F(RegistryFile, ReplacesNeitherALinkNorASpecialFile) {
  const TempDir dir;
  WriteBytes(dir / "file", {});
  create_symlink(dir / "file", dir / "link");
  setenv("TONVERT_REGISTRY", (dir / "link").c_str(), true);
  EXPECT_EQ(Set("Key", "x"), ERROR_SUCCESS);
  // The target started out empty. Its growth shows that the write went through the link instead of
  // putting a new file in the link's place.
  EXPECT_GT(file_size(dir / "file"), 0u);

  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), S_IRWXU), 0);
  setenv("TONVERT_REGISTRY", (dir / "pipe").c_str(), true);
  EXPECT_EQ(Set("Key", "x"), ERROR_REGISTRY_IO_FAILED);
}

TEST_F(RegistryFile, LosesNothingWhenProcessesWriteAtOnce) {
  constexpr int Writers = 4, Keys = 100;
  for (int writer = 0; writer < Writers; ++writer) {
    if (fork() != 0) continue;
    // Each child takes every fourth key, so writer 1 sets 1, 5, 9 and so on. No two processes
    // share a key, and any missing one was lost to another's write.
    for (int key = writer; key < Keys; key += Writers) Set(std::to_string(key), "x");
    // Leaves without running destructors or the test framework's teardown, which belong to the
    // parent.
    _exit(0);
  }
  for (int writer = 0; writer < Writers; ++writer) wait(nullptr);
  for (int key = 0; key < Keys; ++key) EXPECT_TRUE(RegistryText(std::to_string(key))) << key;
}

TEST_F(RegistryFile, StaleEntriesGiveErrors) {
  const CLSID clsid = TonvertGuid(0xFF);
  const std::string server = "CLSID\\" + GuidText(clsid) + "\\InprocServer32";
  ComPtr<IUnknown> object;
  Set(server, "/no/such/module.so");
  EXPECT_EQ(CreateInstance(clsid, object), CO_E_DLLNOTFOUND);
  Set(server, "libTonvertPlatform.so");
  EXPECT_EQ(CreateInstance(clsid, object), CO_E_ERRORINDLL);

  CLSID found{};
  // The identifier is cut short, so the name is found but its text cannot be read as a CLSID.
  Set("Some.Class\\CLSID", "{A6A45845-317E}");
  EXPECT_EQ(CLSIDFromProgID(u"Some.Class", &found), CO_E_CLASSSTRING);
}

}  // namespace
}  // namespace tonvert::test
