// tr069-host run as a program: its requests against the test library, its
// refusals (which must never reach a call), and the demo on the real library.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

// A status of -1 means the host was never started. Otherwise it holds the exit code, or 128 plus
// the signal number, so a crash or a failed start cannot pass for the 0, 1 or 2 the tests expect.
struct Result {
  int status = -1;
  std::string out, err;
};

// Reads in binary so that NUL bytes and line ends survive. A file that cannot be opened gives an
// empty string rather than an error, which the demo test relies on when it looks for a binfmt_misc
// entry.
std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A fresh folder, removed at the end of the test.
struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/tr069-host-test.XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::string cmd = "rm -rf '" + path + "'";
    // A failed removal is ignored on purpose: a folder left behind does not fail the test.
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  // Writes content to a file in the folder and returns its full path. The stream is a temporary,
  // so it is flushed and closed at the end of that statement, and a host started afterwards reads
  // the complete file.
  std::string file(const std::string &name, const std::string &content) const {
    std::string p = path + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
};

// Runs the host with args (the test library and ABI file unless with_lib is
// false) and the environment plus env; TR069_LIB is removed unless env sets it.
Result run_host(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>> &env = {},
                bool with_lib = true) {
  // The library options go ahead of the test's own arguments, so even a case with no arguments
  // starts with a usable library and ABI file.
  if (with_lib) args.insert(args.begin(), {"--lib", TEST_LIB, "--abi", TEST_ABI});
  std::vector<std::string> argv;
  // HOST_EMULATOR is split at blanks into leading words of the command. When it is empty the loop
  // adds nothing and the host itself becomes argv[0]; otherwise the emulator is started with the
  // host as its argument.
  std::istringstream emu(HOST_EMULATOR);
  for (std::string w; emu >> w;) argv.push_back(w);
  argv.push_back(HOST_BIN);
  argv.insert(argv.end(), args.begin(), args.end());

  // TESTLIB_INIT_RC is dropped as well, so a value set in the shell that runs the tests cannot
  // change what init_tibrax returns. The compared lengths, 10 and 16, include the '=', so a
  // variable whose name merely starts the same way is kept.
  std::vector<std::string> envs;
  for (char **e = environ; *e; ++e)
    if (std::strncmp(*e, "TR069_LIB=", 10) != 0 && std::strncmp(*e, "TESTLIB_INIT_RC=", 16) != 0) envs.push_back(*e);
  for (const auto &[k, v] : env) envs.push_back(k + "=" + v);

  // These arrays point into the strings of argv and envs, so neither vector may change from here
  // until the spawn. Both arrays need the closing null pointer, by which the new program finds
  // their end.
  std::vector<char *> av, ev;
  for (auto &a : argv) av.push_back(a.data());
  av.push_back(nullptr);
  for (auto &e : envs) ev.push_back(e.data());
  ev.push_back(nullptr);

  // Output goes to files rather than pipes, so the host cannot block on a full pipe while waitpid
  // is waiting for it. The folder is removed when this function returns, which is why both files
  // are read before that.
  TempDir tmp;
  const std::string out = tmp.path + "/out", err = tmp.path + "/err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Result r;
  pid_t pid;
  // The "p" form searches PATH, so the emulator may be given as a bare name. Failure is reported
  // by a nonzero return value, and then r.status keeps its -1 and both outputs read as empty.
  if (posix_spawnp(&pid, av[0], &fa, nullptr, av.data(), ev.data()) == 0) {
    int st = 0;
    waitpid(pid, &st, 0);
    // A host killed by signal 11, for example, gives 139.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }
  posix_spawn_file_actions_destroy(&fa);
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

bool contains(const std::string &hay, const std::string &needle) { return hay.find(needle) != std::string::npos; }

TEST(HostRequests, RunsEveryKindAndPrintsAnswersInOrder) {
  // One request a line.
  const Result r = run_host({"get", "t_int", "1.2",
                             "set", "t_int", "-5", "3",
                             "get", "t_uint",
                             "set", "t_uint", "4294967295",
                             "get", "t_u16",
                             "set", "t_u16", "65535",
                             "get", "t_text",
                             "set", "t_text", "a b",
                             "get", "t_untouched",
                             "get", "t_full",
                             "set", "t_untouched", "1",
                             "add", "row", "1",
                             "del", "row", "3", "1.4",
                             "list", "get_row_instance", "2",
                             "list", "get_empty_instance",
                             "hook", "h_none",
                             "hook", "h_void",
                             "hook", "h_int_in", "-4",
                             "hook", "h_text_in", "get",  // a text_in hook's text is always taken
                             "hook", "h_text_out",
                             "hook", "h_buf_len", "16",
                             "hook", "h_buf_row", "-2",
                             "hook", "h_buf_row_csid", "3", "4294967295",
                             "getter", "g_int",
                             "getter", "g_uint"});
  // The run succeeds although single calls return nonzero codes, such as 7 from h_none and -1 from
  // t_untouched: a handler's code is part of the printed answer and does not decide the exit
  // status.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Comparing the whole output fixes the order as well as the wording: each "testlib:" line,
  // printed inside the call, must come before the host's line with the answer. Some answers depend
  // on what the host does with the buffer. "upper=0" shows that the two bytes above a 16-bit value
  // are zero, "(untouched)" that an unwritten value is noticed, and "10 bytes" that the length of
  // h_buf_len's result runs to its last nonzero byte, at index 9, and not to the 16 asked for.
  EXPECT_EQ(r.out,
            "testlib: init_tibrax log_module=0 def_level=4\n"
            "set_g_period_enable(1)\n"
            "set_g_period_iv(300)\n"
            "init_tibrax -> 0\n"
            "testlib: t_int get path=1.2\n"
            "get t_int 1.2 -> -7 rc=0\n"
            "testlib: t_int set -5 path=3\n"
            "set t_int -5 3 -> rc=0\n"
            "get t_uint -> 4294967295 rc=0\n"
            "testlib: t_uint set 4294967295 path=\n"
            "set t_uint 4294967295 -> rc=0\n"
            "get t_u16 -> 65535 rc=0\n"
            "testlib: t_u16 set 65535 upper=0\n"
            "set t_u16 65535 -> rc=0\n"
            "get t_text -> \"say \\\"hi\\\"\\n\\x01\" rc=0\n"
            "testlib: t_text set 3 bytes \"a b\" path=\n"
            "set t_text \"a b\" -> rc=0\n"
            "testlib: t_untouched set=0\n"
            "get t_untouched -> (untouched) rc=-1\n"
            "get t_full -> (no NUL in 4096 bytes) rc=0\n"
            "testlib: t_untouched set=1\n"
            "set t_untouched 1 -> rc=-1\n"
            "testlib: dev_obj_row op=0 instance=0 path=1\n"
            "add row 1 -> instance 3 rc=0\n"
            "testlib: dev_obj_row op=1 instance=3 path=1.4\n"
            "del row 3 1.4 -> rc=0\n"
            "testlib: get_row_instance path=2\n"
            "list get_row_instance 2 -> 2 5 9 rc=0\n"
            "list get_empty_instance -> (none) rc=0\n"
            "testlib: h_none\n"
            "hook h_none -> rc=7\n"
            "testlib: h_void\n"
            "hook h_void -> done\n"
            "testlib: h_int_in -4\n"
            "hook h_int_in -4 -> rc=-3\n"
            "testlib: h_text_in \"get\"\n"
            "hook h_text_in get -> rc=0\n"
            "hook h_text_out -> \"out text\" rc=0\n"
            "testlib: h_buf_len 16\n"
            "hook h_buf_len 16 -> 10 bytes rc=0\n"
            "hook h_buf_row -2 -> \"row -2\" rc=-1\n"
            "hook h_buf_row_csid 3 4294967295 -> \"row 3 of 0xffffffff\" rc=0\n"
            "getter g_int -> -3\n"
            "getter g_uint -> 4294967295\n"
            "testlib: fin_tibrax\n"
            "fin_tibrax -> 0\n");
}

TEST(HostRequests, ScriptFileWithQuotesCommentsAndFilesBesideIt) {
  // The script and its image share this folder, and the script names img.bin and out.bin without a
  // path. The test passes only if such names are looked up beside the script and not in the
  // current directory.
  TempDir dir;
  dir.file("img.bin", "IMAGE");
  const std::string script = dir.file("session.script",
                                      "# a session\n"
                                      "\n"
                                      "get t_text   # the greeting\n"
                                      "set t_text \"tab\\there \\\"q\\\" \\x41#\" 1.0.3\n"
                                      "hook h_data_len img.bin\n"
                                      "hook h_data_len_type img.bin 2\n"
                                      "hook h_text_in \"\"\n"
                                      "hook h_buf_len 16 out.bin\n");
  // Command-line requests run after the script's.
  const Result r = run_host({"--script", script, "getter", "g_int"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The "# the greeting" after the request has to be dropped as a comment; taken as arguments, it
  // would make the request invalid.
  EXPECT_TRUE(contains(r.out, "get t_text -> \"say \\\"hi\\\"\\n\\x01\" rc=0\n")) << r.out;
  // The quoted value decodes to 15 bytes: "tab", a tab, "here", a space, the three characters of
  // "q" with its quotes, a space, then A from \x41 and a '#'. Inside quotes the '#' is data and
  // starts no comment. The library prints the raw bytes, while the host's answer escapes the tab
  // and the quotes again.
  EXPECT_TRUE(contains(r.out, "testlib: t_text set 15 bytes \"tab\there \"q\" A#\" path=1.0.3\n"
                              "set t_text \"tab\\there \\\"q\\\" A#\" 1.0.3 -> rc=0\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "testlib: h_data_len 5 \"IMAGE\"\nhook h_data_len img.bin -> rc=0\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "testlib: h_data_len_type 5 \"IMAGE\" type=2\nhook h_data_len_type img.bin 2 -> rc=2\n"))
      << r.out;
  // An empty quoted word still counts as an argument; if it were dropped, the hook would be short
  // of one.
  EXPECT_TRUE(contains(r.out, "testlib: h_text_in \"\"\nhook h_text_in \"\" -> rc=0\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "hook h_buf_len 16 out.bin -> 10 bytes, saved to " + dir.path + "/out.bin rc=0\n"))
      << r.out;
  // The length of 10 is given because a string built from the literal alone would stop at the
  // first NUL. It covers "abc", six zero bytes and the 'z' at index 9.
  EXPECT_EQ(slurp(dir.path + "/out.bin"), std::string("abc\0\0\0\0\0\0z", 10));
  // The two lines are matched as one piece, which shows that the command-line request was the last
  // one before the library was shut down.
  EXPECT_TRUE(contains(r.out, "getter g_int -> -3\ntestlib: fin_tibrax\n")) << r.out;
}

// With its closing NUL, a text of 4095 bytes fills 4096 exactly. The TextOverLimit case below is
// one byte longer and must be refused.
TEST(HostRequests, TextOfTheLimitIsPassedWhole) {
  const Result r = run_host({"set", "t_text", std::string(4095, 'a')});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "testlib: t_text set 4095 bytes")) << r.out;
}

TEST(HostRequests, SettingsAndLibraryFromTheEnvironment) {
  // init_tibrax failing is printed, and the requests still run.
  const Result r = run_host({"--abi", TEST_ABI, "--log-module", "8", "--def-level", "2", "getter", "g_int"},
                            {{"TR069_LIB", TEST_LIB}, {"TESTLIB_INIT_RC", "-1"}}, false);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(r.out, "testlib: init_tibrax log_module=8 def_level=2\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "init_tibrax -> -1\ngetter g_int -> -3\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "fin_tibrax -> 0\n")) << r.out;
}

// One refused command line. The what field becomes part of the test's name, so it must be unique
// and hold only letters and digits or underscores; message needs to be just a part of what the
// host writes to stderr.
struct Refusal {
  const char *what;
  std::vector<std::string> args;
  const char *message;
};

// GoogleTest finds this overload through the argument's namespace and prints the short case name
// instead of the raw bytes of the struct.
void PrintTo(const Refusal &c, std::ostream *os) { *os << c.what; }

class HostRefuses : public ::testing::TestWithParam<Refusal> {};

// Each refusal: a clear message, exit status 2, and no call at all.
TEST_P(HostRefuses, WithoutCallingAnything) {
  const Refusal &c = GetParam();
  const Result r = run_host(c.args);
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_TRUE(contains(r.err, c.message)) << r.err;
  EXPECT_FALSE(contains(r.out, "testlib:")) << r.out;
  // Some functions of the test library, such as g_int, print nothing when called. The init_tibrax
  // line comes before the first request in a normal run, so its absence also rules out a silent
  // call.
  EXPECT_FALSE(contains(r.out, "init_tibrax")) << r.out;
}

// Number cases sit just outside each range: 2147483648 and -2147483649 for int, 4294967296 for
// uint, 65536 for u16. PathTooDeep has 17 parts, one more than the 16 numbers of a path. Names are
// checked against the kind that the request expects, and "add" puts dev_obj_ before its name,
// hence the message about 'dev_obj_nope'. GoodThenBad matters most for the order of work: its
// first request is valid, yet it must not run, so the whole list has to be checked before the
// library is called.
const Refusal kRefusals[] = {
    {"UnknownName", {"get", "t_nope"}, "unknown name 't_nope'"},
    {"UnknownTable", {"add", "nope"}, "unknown name 'dev_obj_nope'"},
    {"HookAsParam", {"get", "h_none"}, "'h_none' is a hook, not a parameter handler"},
    {"ObjectAsParam", {"set", "dev_obj_row", "1"}, "'dev_obj_row' is an object handler, not a parameter handler"},
    {"ParamAsList", {"list", "t_int"}, "'t_int' is a parameter handler, not an instance list function"},
    {"ParamAsHook", {"hook", "t_int"}, "'t_int' is a parameter handler, not a hook"},
    {"ListAsGetter", {"getter", "get_row_instance"}, "is an instance list function, not a getter"},
    {"DataAsParam", {"get", "log_module"}, "is an exported data symbol, not a parameter handler"},
    {"PathDoubleDot", {"get", "t_int", "1..2"}, "malformed instance path '1..2'"},
    {"PathTrailingDot", {"get", "t_int", "1."}, "malformed instance path"},
    {"PathLeadingDot", {"get", "t_int", ".1"}, "malformed instance path"},
    {"PathLetters", {"get", "t_int", "1.2x"}, "malformed instance path"},
    {"PathNegative", {"set", "t_int", "1", "1.-2"}, "malformed instance path"},
    {"PathOverflow", {"add", "row", "2147483648"}, "malformed instance path"},
    {"PathTooDeep", {"list", "get_row_instance", "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17"}, "malformed instance path"},
    {"IntLetters", {"set", "t_int", "abc"}, "'abc' is not an int value"},
    {"IntFraction", {"set", "t_int", "1.5"}, "'1.5' is not an int value"},
    {"IntEmpty", {"set", "t_int", ""}, "'' is not an int value"},
    {"IntBlank", {"set", "t_int", " 1"}, "' 1' is not an int value"},
    {"IntTooLarge", {"set", "t_int", "2147483648"}, "is not an int value"},
    {"IntTooSmall", {"set", "t_int", "-2147483649"}, "is not an int value"},
    {"UintNegative", {"set", "t_uint", "-1"}, "'-1' is not a uint value"},
    {"UintTooLarge", {"set", "t_uint", "4294967296"}, "is not a uint value"},
    {"U16TooLarge", {"set", "t_u16", "65536"}, "'65536' is not a u16 value"},
    {"U16Negative", {"set", "t_u16", "-1"}, "is not a u16 value"},
    {"U16Hex", {"set", "t_u16", "0x10"}, "is not a u16 value"},
    {"TextOverLimit", {"set", "t_text", std::string(4096, 'a')}, "4096 bytes is over the limit of 4095"},
    {"DelInstance", {"del", "row", "x"}, "'x' is not an instance number"},
    {"MissingName", {"get"}, "missing arguments"},
    {"MissingValue", {"set", "t_int"}, "missing arguments"},
    {"TooMany", {"getter", "g_int", "extra"}, "too many arguments"},
    {"HookMissingArg", {"hook", "h_int_in"}, "missing arguments; usage: hook h_int_in NUMBER"},
    {"HookExtraArg", {"hook", "h_none", "extra"}, "too many arguments"},
    {"HookBadNumber", {"hook", "h_int_in", "x"}, "'x' is not an int value"},
    {"HookBadSize", {"hook", "h_buf_len", "0"}, "is not a buffer size"},
    {"HookNoFile", {"hook", "h_data_len", "/nonexistent/img"}, "cannot read the file"},
    {"UnknownValueType", {"get", "t_float"}, "the value type 'float'"},
    {"UnknownShape", {"hook", "h_odd"}, "the call shape 'odd_shape'"},
    {"UnknownRequest", {"fetch", "t_int"}, "expected a request"},
    {"GoodThenBad", {"get", "t_int", "get", "t_nope"}, "unknown name 't_nope'"},
    {"BadOptionValue", {"--def-level", "x", "get", "t_int"}, "--def-level needs a number"},
    {"UnknownOption", {"--bogus", "1", "get", "t_int"}, "unknown option --bogus"},
    {"NoRequests", {}, "no requests"},
    {"DemoWithRequests", {"demo", "get", "t_int"}, "demo takes no requests"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostRefuses, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(HostRefusesScript, NamesTheLineAndCallsNothing) {
  TempDir dir;
  const std::string script = dir.file("bad.script", "get t_int\n# fine so far\nset t_u16 70000\nhook h_text_in \"open\n");
  const Result r = run_host({"--script", script});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, script + ":3: set t_u16 70000: '70000' is not a u16 value")) << r.err;
  EXPECT_TRUE(contains(r.err, script + ":4: unterminated quote")) << r.err;
  EXPECT_FALSE(contains(r.out, "testlib:")) << r.out;
}

TEST(HostRefusesAbi, MalformedFile) {
  TempDir dir;
  const std::string abi = dir.file("bad.tsv", "# header\nt_int\tparam\tint\nt_int\tparam\ttext\n");
  Result r = run_host({"--lib", TEST_LIB, "--abi", abi, "get", "t_int"}, {}, false);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, abi + ":3: 't_int' is listed twice")) << r.err;

  // Only the exact word "param" names this kind; a longer word that begins with it is refused.
  const std::string abi2 = dir.file("bad2.tsv", "t_int\tparameter\tint\n");
  r = run_host({"--lib", TEST_LIB, "--abi", abi2, "get", "t_int"}, {}, false);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, abi2 + ":1: unknown kind 'parameter'")) << r.err;
  EXPECT_FALSE(contains(r.out, "testlib:"));
}

// A library that lacks a listed name, or cannot be loaded: status 1, no call.
TEST(HostRefusesLibrary, MissingSymbolOrLibrary) {
  // Unlike t_nope in the cases above, t_missing gets past the name check and fails only when the
  // loaded library is searched for it, which gives status 1 instead of 2. Stdout must be entirely
  // empty: neither init_tibrax nor the valid t_int request has run.
  Result r = run_host({"get", "t_int", "get", "t_missing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "does not export 't_missing'")) << r.err;
  EXPECT_EQ(r.out, "");

  r = run_host({"--lib", "/nonexistent/libnone.so", "--abi", TEST_ABI, "get", "t_int"}, {}, false);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "cannot load the library")) << r.err;
  EXPECT_EQ(r.out, "");
}

// The demo on the real library, the sample device and the store tools.
TEST(HostDemo, RunsOnTheSampleDevice) {
  // Under the emulator the host starts the store tool, a router program.
  if (std::strlen(HOST_EMULATOR) != 0 && slurp("/proc/sys/fs/binfmt_misc/qemu-mipsel").rfind("enabled", 0) != 0)
    GTEST_SKIP() << "router programs started by the host need a binfmt_misc entry for qemu-mipsel";
  // TOOLS_DIR has to be a string literal, because it is joined to "/tibrax" when the test is
  // compiled.
  if (access(TOOLS_DIR "/tibrax", X_OK) != 0) GTEST_SKIP() << "the store tools are not built";
  // No library or ABI file is passed, so the demo has to find its own.
  const Result r = run_host({"demo"}, {}, false);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // The sample device starts the library in the vendor tree with its
  // capability flags raised from the parameter file.
  EXPECT_TRUE(contains(r.out, "\ninit_tibrax -> 0\n")) << r.out;
  // The line ends on both sides tie the match to a complete line, so a value such as 10 or 11
  // would not pass for 1.
  EXPECT_TRUE(contains(r.out, "\ngetter get_checkslimp -> 1\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "\ngetter get_checkbrisvale -> 1\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "\nfin_tibrax -> 0\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "requests run")) << r.out;
  // The session's device root is gone afterwards.
  const auto at = r.out.find("demo: device root ");
  // Stops here when the text is absent, since adding to npos would wrap round and the lines below
  // would cut a meaningless path out of the output.
  ASSERT_NE(at, std::string::npos);
  const auto from = at + std::strlen("demo: device root ");
  // The path runs from the end of the label to the next comma.
  const std::string root = r.out.substr(from, r.out.find(',', from) - from);
  struct stat st;
  EXPECT_NE(stat(root.c_str(), &st), 0) << root;
}

}  // namespace
