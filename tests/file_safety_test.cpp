// A user's files are safe whatever the output names: a device or a named
// pipe is written, never replaced; links stay links; permission bits carry
// over, setuid and the like do not; a signal, a file-size limit or a failed
// conversion leaves no temporary file and the old output as it was; the
// settings cannot blow the output up; nothing at the settings' or the log's
// path makes a program wait.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/file_text.h"
#include "tests/program_folder.h"

namespace tvl {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

class FileSafety : public test::Programs {
 protected:
  // What tvldc writes for the text into a plain new file.
  std::string Reference(const std::string& text) {
    WriteFile(Work("reference-in.txt"), text);
    EXPECT_EQ(Convert("reference-in.txt", "reference.txt", "Grantha", "UNICODE", "false"), 0)
        << m_errors;
    return ReadFile(Work("reference.txt"));
  }
  // Hidden temporary files anywhere in the work folder or the temporary folder.
  std::size_t TemporaryFiles() const {
    std::size_t n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "work"))
      n += entry.path().filename().string().rfind(".tvl", 0) == 0;
    for (const auto& entry : fs::directory_iterator(m_root / "tmp")) n += !entry.path().empty();
    return n;
  }

  // Each program with its arguments after the two file names.
  struct Program {
    const char* name;
    std::vector<std::string> options;
  };
  static const std::vector<Program>& ThePrograms() {
    static const std::vector<Program> programs = {
        {"tvldc", {"Grantha", "UNICODE", "false"}}, {"tvlbrl", {}}, {"tvlsort", {"ascending", "unicode"}}};
    return programs;
  }
  static std::vector<std::string> Args(const Program& program, const std::string& in,
                                       const std::string& out) {
    std::vector<std::string> args{in, out};
    args.insert(args.end(), program.options.begin(), program.options.end());
    return args;
  }
  static std::string CommandLine(const Program& program, const std::string& in,
                                 const std::string& out) {
    std::string line = program.name;
    for (const std::string& arg : Args(program, in, out)) line += " " + test::Quoted(arg);
    return line;
  }
  // What the program writes for in.txt into a plain new file.
  std::string ReferenceOf(const Program& program) {
    const std::string out = std::string("reference-") + program.name + ".txt";
    EXPECT_EQ(Run(program.name, Args(program, "in.txt", out)), 0) << m_errors;
    const std::string text = ReadFile(Work(out));
    fs::remove(Work(out));
    return text;
  }
  // Runs a program as m_user (or as the test's own user) and waits for it.
  int RunAs(const Program& program, const std::string& in, const std::string& out) {
    return Wait(Start(program.name, Args(program, in, out)));
  }

  bool RunsAsRoot() { return Shell("test \"$(id -u)\" = 0") == 0; }
  // "<user>:<group> <permission bits>" of a file in the work folder, as stat prints them.
  std::string OwnerAndMode(const std::string& name) {
    const std::string listed = (m_root / "owner.txt").string();
    Shell("stat -c '%u:%g %a' " + test::Quoted(name) + " >" + test::Quoted(listed));
    std::string text = ReadFile(listed);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
};

std::string Sample() { return ReadFile(TVL_PHONETIC_SAMPLE); }

std::string LongText(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += Sample();
  return text;
}

TEST_F(FileSafety, ANamedPipeIsWrittenForItsReader) {
  WriteFile(Work("in.txt"), Sample());
  WriteFile(Work("short.txt"), "ab cd\n");
  const std::string converted = Reference(Sample());
  struct Case {
    std::string command;
    std::string expected;
  };
  const Case cases[] = {
      {"tvldc in.txt out.fifo Grantha UNICODE false", converted},
      {"tvlbrl short.txt out.fifo", "  ab cd\r\n  "},
      {"tvlsort short.txt out.fifo ascending unicode", "ab cd\n"},
  };
  for (const Case& c : cases) {
    // The reader gives up after a while: a pipe replaced by a file has no writer.
    ASSERT_EQ(Shell("rm -f out.fifo drained.txt && mkfifo out.fifo && "
                    "{ timeout 30 cat out.fifo >drained.txt & } && " + c.command +
                    "; code=$?; wait; exit $code"),
              0)
        << c.command << m_errors;
    EXPECT_TRUE(fs::is_fifo(Work("out.fifo"))) << c.command;
    EXPECT_TRUE(ReadFile(Work("drained.txt")) == c.expected) << c.command;
  }
  EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(FileSafety, ACharacterDeviceIsWrittenInPlace) {
  // A null device of the test's own, where the system lets it make one.
  if (Shell("mknod scratch-null c 1 3 && echo test >scratch-null") != 0)
    GTEST_SKIP() << "no device nodes can be made or written here: " << m_errors;
  WriteFile(Work("in.txt"), Sample());
  for (const char* program : {"tvldc", "tvlbrl"}) {
    const int code = std::string(program) == "tvldc"
                         ? Convert("in.txt", "scratch-null", "Grantha", "UNICODE", "false")
                         : Run("tvlbrl", {"in.txt", "scratch-null"});
    EXPECT_EQ(code, 0) << program << m_errors;
    EXPECT_TRUE(fs::is_character_file(Work("scratch-null"))) << program;
  }
  EXPECT_EQ(TemporaryFiles(), 0u);

  // An endless device as the settings file is left alone: the defaults hold.
  const fs::path settings = m_root / "config" / "Tavilo Software" / "Settings.ini";
  fs::create_directories(settings.parent_path());
  ASSERT_EQ(Shell("mknod " + test::Quoted(settings.string()) + " c 1 5"), 0) << m_errors;
  WriteFile(Work("short.txt"), "ab cd\n");
  ASSERT_EQ(Shell("timeout 20 tvlbrl short.txt out.brl"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.brl")), "  ab cd\r\n  ");
}

TEST_F(FileSafety, LinksStayLinksAndTheirTargetTakesTheText) {
  WriteFile(Work("in.txt"), Sample());
  const std::string converted = Reference(Sample());
  fs::create_directories(Work("deep/er"));
  WriteFile(Work("deep/er/target.txt"), "old");
  // Relative links, each read from its own folder.
  fs::create_symlink("er/target.txt", Work("deep/link1"));
  fs::create_symlink("deep/link1", Work("link2"));
  fs::create_symlink("target.txt", Work("link0"));
  WriteFile(Work("target.txt"), "old");
  fs::create_symlink("deep/made-by-link.txt", Work("dangling"));

  ASSERT_EQ(Convert("in.txt", "link0", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_TRUE(fs::is_symlink(Work("link0")));
  EXPECT_TRUE(ReadFile(Work("target.txt")) == converted);

  ASSERT_EQ(Convert("in.txt", "link2", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_TRUE(fs::is_symlink(Work("link2")));
  EXPECT_TRUE(fs::is_symlink(Work("deep/link1")));
  EXPECT_TRUE(ReadFile(Work("deep/er/target.txt")) == converted);

  ASSERT_EQ(Convert("in.txt", "dangling", "Grantha", "UNICODE", "false"), 0) << m_errors;
  EXPECT_TRUE(fs::is_symlink(Work("dangling")));
  EXPECT_TRUE(ReadFile(Work("deep/made-by-link.txt")) == converted);

  // A link into an open descriptor (as /dev/stdout is) writes to what the
  // descriptor holds, here the end of a file the shell opened for appending.
  fs::create_symlink("/proc/self/fd/1", Work("descriptor"));
  WriteFile(Work("appended.txt"), "before\n");
  ASSERT_EQ(Shell("tvldc in.txt descriptor Grantha UNICODE false >>appended.txt"), 0) << m_errors;
  EXPECT_TRUE(fs::is_symlink(Work("descriptor")));
  EXPECT_TRUE(ReadFile(Work("appended.txt")) == "before\n" + converted);
  EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(FileSafety, TheNewOutputTakesOnlyThePermissionBits) {
  WriteFile(Work("in.txt"), "ka\n");
  using fs::perms;
  const std::pair<perms, perms> modes[] = {
      {perms::set_uid | perms::owner_all | perms::group_read | perms::group_exec |
           perms::others_read | perms::others_exec,
       perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
           perms::others_exec},
      {perms::set_gid | perms::sticky_bit | perms::owner_read | perms::owner_write |
           perms::group_read,
       perms::owner_read | perms::owner_write | perms::group_read},
      {perms::owner_read | perms::owner_write, perms::owner_read | perms::owner_write},
  };
  for (const auto& [before, after] : modes) {
    WriteFile(Work("out.txt"), "old");
    fs::permissions(Work("out.txt"), before);
    ASSERT_EQ(Convert("in.txt", "out.txt", "Grantha", "UNICODE", "false"), 0) << m_errors;
    EXPECT_EQ(fs::status(Work("out.txt")).permissions(), after);
  }
}

// With a standard descriptor closed, the next file opened would take its
// number, and /dev/stdout would name it: the input itself, here.
TEST_F(FileSafety, AClosedStandardDescriptorIsNeverTakenByAFile) {
  WriteFile(Work("in.txt"), Sample());
  struct Closed {
    const char* redirection;
    const char* output;  // names the closed descriptor
    bool messageSeen;    // standard error is open
  };
  const Closed cases[] = {
      {"<&-", "/dev/stdin", true},        {">&-", "/dev/stdout", true},
      {"2>&-", "/dev/stderr", false},     {">&- 2>&-", "/dev/stdout", false},
      {"<&- 2>&-", "/dev/fd/0", false},   {">&-", "/proc/self/fd/1", true},
  };
  for (const Program& program : ThePrograms()) {
    const std::string expected = ReferenceOf(program);
    for (const Closed& c : cases) {
      SCOPED_TRACE(std::string(program.name) + " " + c.output + " " + c.redirection);
      EXPECT_EQ(Shell(CommandLine(program, "in.txt", c.output) + " " + c.redirection), 7);
      if (c.messageSeen) {
        EXPECT_NE(m_errors.find(std::string("cannot write '") + c.output + "': Bad file descriptor"),
                  std::string::npos)
            << m_errors;
      }
      EXPECT_TRUE(ReadFile(Work("in.txt")) == Sample());
    }
    // Files of their own are written as ever with all three closed, and an
    // open standard output is written with standard input closed.
    ASSERT_EQ(Shell(CommandLine(program, "in.txt", "out.txt") + " <&- >&- 2>&-"), 0);
    EXPECT_TRUE(ReadFile(Work("out.txt")) == expected) << program.name;
    ASSERT_EQ(Shell(CommandLine(program, "in.txt", "/dev/stdout") + " <&- >piped.txt"), 0)
        << program.name << m_errors;
    EXPECT_TRUE(ReadFile(Work("piped.txt")) == expected) << program.name;
    EXPECT_TRUE(ReadFile(Work("in.txt")) == Sample());
  }
  EXPECT_EQ(TemporaryFiles(), 0u);
}

// A file of more names is written over in place, so every name sees the
// new text; root keeps the owner of a file it replaces, and may write a
// file without write permission, as cp does.
TEST_F(FileSafety, AReplacedFileKeepsItsNamesAndOwner) {
  WriteFile(Work("in.txt"), Sample());
  const bool root = RunsAsRoot();
  for (const Program& program : ThePrograms()) {
    SCOPED_TRACE(program.name);
    const std::string expected = ReferenceOf(program);
    WriteFile(Work("a.txt"), "OLD\n");
    fs::remove(Work("b.txt"));
    fs::create_hard_link(Work("a.txt"), Work("b.txt"));
    ASSERT_EQ(Run(program.name, Args(program, "in.txt", "a.txt")), 0) << m_errors;
    EXPECT_TRUE(fs::equivalent(Work("a.txt"), Work("b.txt")));
    EXPECT_TRUE(ReadFile(Work("b.txt")) == expected);
    // The input may be one of the names.
    ASSERT_EQ(Run(program.name, Args(program, "b.txt", "a.txt")), 0) << m_errors;
    EXPECT_TRUE(fs::equivalent(Work("a.txt"), Work("b.txt")));
    if (!root) continue;
    WriteFile(Work("owned.txt"), "OLD\n");
    ASSERT_EQ(Shell("chown 65534:65534 owned.txt && chmod 640 owned.txt"), 0) << m_errors;
    ASSERT_EQ(Run(program.name, Args(program, "in.txt", "owned.txt")), 0) << m_errors;
    EXPECT_EQ(OwnerAndMode("owned.txt"), "65534:65534 640");
    EXPECT_TRUE(ReadFile(Work("owned.txt")) == expected);
    WriteFile(Work("read-only.txt"), "OLD\n");
    fs::permissions(Work("read-only.txt"), fs::perms::owner_read | fs::perms::group_read);
    ASSERT_EQ(Run(program.name, Args(program, "in.txt", "read-only.txt")), 0) << m_errors;
    EXPECT_EQ(OwnerAndMode("read-only.txt"), "0:0 440");
    EXPECT_TRUE(ReadFile(Work("read-only.txt")) == expected);
  }
  EXPECT_EQ(TemporaryFiles(), 0u);
}

// What an ordinary user may do with a file, the programs do, no more: run
// as nobody where the test runs as root, else as the test's own user.
TEST_F(FileSafety, AnOrdinaryUserReplacesWhatCpWouldWrite) {
  WriteFile(Work("in.txt"), Sample());
  const bool root = RunsAsRoot();
  fs::create_directories(Work("mine"));
  fs::create_directories(Work("locked"));
  if (root) {
    m_user = 65534;
    ASSERT_EQ(Shell("chmod 755 ../.. .. . && chmod 1777 ../tmp && chown 65534:65534 mine"), 0)
        << m_errors;
    const int probe = Wait(Start("tvldc", {}));
    if (probe != 2) GTEST_SKIP() << "the programs cannot run as nobody here: " << probe << m_errors;
  }
  const std::string mine = OwnerAndMode("mine");
  const std::string user = mine.substr(0, mine.find(' '));
  for (const Program& program : ThePrograms()) {
    SCOPED_TRACE(program.name);
    const std::string expected = ReferenceOf(program);
    // Files made by the test (root's own when it is root) and by the user.
    ASSERT_EQ(Shell("chmod u+w locked && rm -f mine/* locked/* && "
                    "echo OLD >mine/read-only.txt && chmod 444 mine/read-only.txt && "
                    "echo OLD >mine/own-read-only.txt && chmod 444 mine/own-read-only.txt && "
                    "echo OLD >mine/a.txt && ln mine/a.txt mine/b.txt && "
                    "echo OLD >mine/others.txt && chmod 666 mine/others.txt && "
                    "echo OLD >locked/writable.txt && chmod 666 locked/writable.txt && "
                    "chmod 555 locked" +
                    std::string(root ? " && chown 65534:65534 mine/a.txt mine/own-read-only.txt" : "")),
              0)
        << m_errors;

    // A file the user may not write is refused, though the folder would let
    // a new file be renamed over it.
    for (const char* readOnly : {"mine/read-only.txt", "mine/own-read-only.txt"}) {
      EXPECT_EQ(RunAs(program, "in.txt", readOnly), 7);
      EXPECT_NE(m_errors.find("cannot write '" + std::string(readOnly) + "': Permission denied"),
                std::string::npos)
          << m_errors;
      EXPECT_EQ(ReadFile(Work(readOnly)), "OLD\n");
    }

    ASSERT_EQ(RunAs(program, "in.txt", "mine/a.txt"), 0) << m_errors;
    EXPECT_TRUE(ReadFile(Work("mine/b.txt")) == expected);
    EXPECT_EQ(OwnerAndMode("mine/a.txt"), user + " 644");

    // The folder takes no temporary file: the file is written in place.
    ASSERT_EQ(RunAs(program, "in.txt", "locked/writable.txt"), 0) << m_errors;
    EXPECT_TRUE(ReadFile(Work("locked/writable.txt")) == expected);
    EXPECT_EQ(OwnerAndMode("locked/writable.txt"), (root ? "0:0" : user) + " 666");
    EXPECT_EQ(RunAs(program, "in.txt", "locked/new.txt"), 7);
    EXPECT_NE(m_errors.find("cannot write 'locked/new.txt': cannot make a temporary file in 'locked'"),
              std::string::npos)
        << m_errors;
    EXPECT_FALSE(fs::exists(Work("locked/new.txt")));

    // Someone else's file the user may write keeps its owner.
    ASSERT_EQ(RunAs(program, "in.txt", "mine/others.txt"), 0) << m_errors;
    EXPECT_TRUE(ReadFile(Work("mine/others.txt")) == expected);
    EXPECT_EQ(OwnerAndMode("mine/others.txt"), (root ? "0:0" : user) + " 666");
  }
  // With no room in the temporary folder either, the message names the folder tried.
  ASSERT_EQ(Shell("echo OLD >locked/writable.txt && chmod 555 ../tmp"), 0) << m_errors;
  EXPECT_EQ(RunAs(ThePrograms()[0], "in.txt", "locked/writable.txt"), 7);
  EXPECT_NE(m_errors.find("cannot write 'locked/writable.txt': cannot make a temporary file in '" +
                          (m_root / "tmp").string() + "'"),
            std::string::npos)
      << m_errors;
  EXPECT_EQ(ReadFile(Work("locked/writable.txt")), "OLD\n");
  m_user = -1;
  ASSERT_EQ(Shell("chmod 755 ../tmp && chmod u+w locked"), 0);
  EXPECT_EQ(TemporaryFiles(), 0u);
}

// However low the limit of address space, a run ends with its own code and
// message, the old output as it was, and no temporary file: memory runs
// out at a different place at each limit.
TEST_F(FileSafety, OutOfMemoryEndsEveryProgramWithItsOwnCode) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit a limit of address space";
#endif
  WriteFile(Work("in.txt"), LongText(4 << 20));
  for (const Program& program : ThePrograms()) {
    const std::string expected = ReferenceOf(program);
    bool ranOut = false;
    // Threads run out first, then the heap; above these, runs succeed slowly.
    for (const int limitKiB : {8000, 16000, 24000, 32000, 40000, 48000, 64000}) {
      SCOPED_TRACE(std::string(program.name) + " under ulimit -v " + std::to_string(limitKiB));
      WriteFile(Work("out.txt"), "old");
      m_shellBefore = "ulimit -v " + std::to_string(limitKiB) + " && ";
      const int code = Run(program.name, Args(program, "in.txt", "out.txt"));
      m_shellBefore.clear();
      EXPECT_TRUE(code == 0 || code == 9) << code << " " << m_errors;
      EXPECT_EQ(m_errors.find("terminate"), std::string::npos) << m_errors;
      if (code == 9) {
        ranOut = true;
        EXPECT_NE(m_errors.find(std::string(program.name) + ": not enough memory to "),
                  std::string::npos)
            << m_errors;
        EXPECT_EQ(ReadFile(Work("out.txt")), "old");
      } else if (code == 0) {
        EXPECT_TRUE(ReadFile(Work("out.txt")) == expected);
      }
      EXPECT_EQ(TemporaryFiles(), 0u);
    }
    EXPECT_TRUE(ranOut) << program.name;
  }
}

TEST_F(FileSafety, ASignalRemovesTheTemporaryFileAndEndsTheRun) {
  // The input comes through a named pipe, so the run is midway for sure
  // when the signal comes: it has converted a megabyte and waits for more.
  const std::string part = LongText(1 << 20);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    WriteFile(Work("out.txt"), "old");
    fs::remove(Work("in.fifo"));
    ASSERT_EQ(Shell("mkfifo in.fifo"), 0);
    const int child = Start("tvldc", {"in.fifo", "out.txt", "Grantha", "UNICODE", "false"});
    ASSERT_GT(child, 0);
    {
      std::ofstream input(Work("in.fifo"), std::ios::binary);
      input << part << std::flush;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (TemporaryFiles() == 0 && std::chrono::steady_clock::now() < deadline) {
      }
      EXPECT_EQ(TemporaryFiles(), 1u) << "the run writes into a temporary file";
      ASSERT_TRUE(platform::SendSignal(child, signal));
    }  // the input ends: a run the signal did not end finishes now
    EXPECT_EQ(Wait(child), 128 + signal) << m_errors;
    EXPECT_EQ(ReadFile(Work("out.txt")), "old") << signal;
    EXPECT_EQ(TemporaryFiles(), 0u) << signal;
  }
}

TEST_F(FileSafety, AFileSizeLimitIsAWriteFailure) {
  WriteFile(Work("in.txt"), LongText(2 << 20));
  WriteFile(Work("out.txt"), "old");
  for (const char* program : {"tvldc", "tvlbrl"}) {
    const std::vector<std::string> args =
        std::string(program) == "tvldc"
            ? std::vector<std::string>{"in.txt", "out.txt", "Grantha", "UNICODE", "false"}
            : std::vector<std::string>{"in.txt", "out.txt"};
    const int child = Start(program, args, 1 << 20);
    ASSERT_GT(child, 0);
    EXPECT_EQ(Wait(child), 7) << program << m_errors;
    EXPECT_NE(m_errors.find("cannot write 'out.txt': write: File too large"), std::string::npos)
        << m_errors;
    EXPECT_EQ(ReadFile(Work("out.txt")), "old") << program;
    EXPECT_EQ(TemporaryFiles(), 0u) << program;
  }
}

TEST_F(FileSafety, AFailedBrailleConversionChangesNothing) {
  WriteFile(Work("bad.txt"), "ka \xff\n");
  WriteFile(Work("long-bad.txt"), LongText(2 << 20) + "\xff");
  for (const char* settings : {"FILETYPE=1\n", "FILETYPE=2\nCHARS_PER_LINE=20\n"}) {
    SetBrailleSettings(settings);
    WriteFile(Work("keep.brl"), "old line\n");
    for (int run = 0; run < 3; ++run) {
      EXPECT_EQ(Run("tvlbrl", {"bad.txt", "keep.brl"}), 6) << m_errors;
      EXPECT_EQ(Run("tvlbrl", {"long-bad.txt", "keep.brl"}), 6) << m_errors;
      EXPECT_EQ(Run("tvlbrl", {"missing.txt", "keep.brl"}), 5) << m_errors;
      EXPECT_EQ(ReadFile(Work("keep.brl")), "old line\n") << settings;
    }
  }
}

TEST_F(FileSafety, ConcurrentBrailleRunsEachLeaveOneWholeLayout) {
  WriteFile(Work("in.txt"), LongText(200 << 10));
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "alone.brl"}), 0) << m_errors;
  const std::string alone = ReadFile(Work("alone.brl"));
  ASSERT_EQ(alone.substr(0, 2), "  ");
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(Shell("for i in 1 2 3 4 5 6 7 8; do tvlbrl in.txt out.brl & done; wait"), 0)
        << m_errors;
    EXPECT_TRUE(ReadFile(Work("out.brl")) == alone) << "round " << round;
  }
}

TEST_F(FileSafety, NoSettingMakesTheOutputHuge) {
  WriteFile(Work("in.txt"), Sample());
  SetBrailleSettings("FILETYPE=2\nCHARS_PER_LINE=99999999999999\nLINES_PER_PAGE=1\nPRINT_PAGENUM=1\n");
  ASSERT_EQ(Run("tvlbrl", {"in.txt", "out.brl"}), 0) << m_errors;
  // Every line a page of its own, padded to the widest line there is.
  const std::string out = ReadFile(Work("out.brl"));
  std::size_t lines = 0;
  for (std::size_t at = 0; at < out.size(); ++lines) {
    const std::size_t end = out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(end - at, 4096u) << "line " << lines;
    at = end + 2;
  }
  EXPECT_GT(lines, 10u);
}

TEST_F(FileSafety, APipeAtTheSettingsOrTheLogPathIsLeftAlone) {
  WriteFile(Work("in.txt"), "ab cd\n");
  const fs::path settings = m_root / "config" / "Tavilo Software" / "Settings.ini";
  const fs::path log = m_root / "data" / "Tavilo Software" / "Tavilo 10" / "Tavilo.log";
  fs::create_directories(settings.parent_path());
  fs::create_directories(log.parent_path());
  ASSERT_EQ(Shell("mkfifo " + test::Quoted(settings.string()) + " " + test::Quoted(log.string())), 0);
  // A program that waited would be stopped by timeout with its own code.
  ASSERT_EQ(Shell("timeout 20 tvlbrl in.txt out.brl"), 0) << m_errors;
  EXPECT_EQ(ReadFile(Work("out.brl")), "  ab cd\r\n  ");  // the default layout
  ASSERT_EQ(Shell("timeout 20 tvldc in.txt out.txt Grantha UNICODE false"), 0) << m_errors;
  EXPECT_TRUE(fs::is_fifo(settings));
  EXPECT_TRUE(fs::is_fifo(log));
}

}  // namespace
}  // namespace tvl
