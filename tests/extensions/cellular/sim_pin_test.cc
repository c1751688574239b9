/*
 * Checks the SIM getters and the PIN handlers against fake tool scripts. A PIN set usually has the
 * tool query the SIM, reads which SIM is in use, opens that SIM's answer file, and writes PIN and
 * command items and runs the tool again if the answer fits. The tests compare three records of
 * this: the journal of item accesses, the list of tool runs, and the items as each run found them.
 * forget() has to follow the seeding, or the seeding would show up in the journal.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;

// Modem-1 items of the PIN tool; modem 2 uses the next item.
constexpr unsigned kCmd = 0x801e2d01;
constexpr unsigned kPin = 0x801e2e01;
constexpr unsigned kOld = 0x801e2f01;
constexpr unsigned kNew = 0x801e3001;
constexpr unsigned kLast = 0x801e3101;
// An unset module item makes the lock switch skip the query and count the lock as off.
constexpr unsigned kModule = 0x801e0d01;
// Its value is the number at the end of the answer file's name; unset counts as SIM 0.
constexpr unsigned kSim = 0x801e7560;

// The fake PIN tool and its scripts note, for every run, the modem index
// and the command and PIN items as the run finds them.
constexpr const char *kSeen = R"SH(
i=$((m + 1))
c=$(tibrax get 0x801e2d0$i 2>/dev/null)
p=$(tibrax get 0x801e2e0$i 2>/dev/null)
echo "$name $m cmd=$c pin=$p" >> "$dir/seen"
)SH";

// The fakes cover both ways of running the tool: pcontrol takes the modem index as its argument,
// while pcontrol0.sh and pcontrol1.sh have it built in. The index counts from 0 and the items from
// 1, so index 0 logs items 0x801e2d01 and 0x801e2e01.
class SimPin : public CellDevice {
 protected:
  void SetUp() override {
    CellDevice::SetUp();
    fake_script("pcontrol", std::string("m=$1\n") + kSeen);
    fake_script("pcontrol0.sh", std::string("m=0\n") + kSeen);
    fake_script("pcontrol1.sh", std::string("m=1\n") + kSeen);
  }

 public:
  // The answer file of modem index m for SIM k.
  void answer(const char *kind, int m, int k, const std::string &content) const {
    // Kind "btn" with m 0 and k 1 gives /var/pcontrol_0/btn_1. Unlocking looks at cpin, the lock
    // and change operations at btn.
    write_file("/var/pcontrol_" + std::to_string(m) + "/" + kind + "_" + std::to_string(k), content);
  }
  std::vector<std::string> seen() const {
    return exists("/fakes/seen") ? mgmt_test::lines_of(read_file("/fakes/seen")) : std::vector<std::string>{};
  }
  // Clears the three records but leaves stored items and answer files alone, so a test can go on
  // from the state it has built.
  void forget() const {
    clear_journal();
    clear_calls();
    std::remove(path("/fakes/seen").c_str());
  }
};

TEST_F(SimPin, StatusGettersReadEachModemsItem) {
  struct Case {
    const char *name;
    tr_param_fn plain, twin;
    unsigned item1;
    int len;
  } cases[] = {
      {"IMSI", dev181_I_U_IMSI, dev181_I_U_aIMSI, 0x801e5301, 4096},
      {"ICCID", dev181_I_U_ICCID, dev181_I_U_aICCID, 0x801e5311, 255},
      {"MSISDN", dev181_I_U_MSISDN, dev181_I_U_aMSISDN, 0x801e5d00, 4096},
      {"Interface", dev181_I_U_Interface, dev181_I_U_aInterface, 0x801e2201, 30},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    seed_text(c.item1, "one");
    seed_text(c.item1 + 1, "two");
    clear_journal();
    EXPECT_EQ(get(c.plain, {2}).text, "one");
    EXPECT_EQ(get(c.twin, {1}).text, "one");
    EXPECT_EQ(get(c.twin, {2}).text, "two");
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item1, c.len, 4}, {c.item1, c.len, 4}, {c.item1 + 1, c.len, 4}}));
    clear_journal();
    EXPECT_EQ(set_text(c.plain, "x"), -1);
    EXPECT_EQ(set_text(c.twin, "x", {2}), -1);
    EXPECT_EQ(get(c.twin, {3}).rc, -1);
    EXPECT_TRUE(journal().empty());
  }
  struct State {
    int code;
    const char *text;
  } states[] = {{0, "SIM card with PIN code insert"}, {1, "SIM card ready"}, {2, "No SIM card"}, {3, nullptr}, {-1, nullptr}};
  for (const auto &s : states) {
    seed_int(0x801e3c02, s.code, 1);
    auto a = get(dev181_I_U_aStatus, {2});
    EXPECT_EQ(a.rc, 0);
    if (s.text) EXPECT_EQ(a.text, s.text);
    else EXPECT_TRUE(a.untouched);
  }
  seed_int(0x801e3c01, 1, 1);
  EXPECT_EQ(get(dev181_I_U_Status).text, "SIM card ready");
}

// One PIN operation: the handler's set, the modem's state and answer
// files, and what it wrote and what each tool run saw.
struct PinCase {
  const char *name;
  tr_param_fn fn;
  int modem;  // 0: the plain handler
  const char *value;
  int sim;            // current-SIM item of the modem
  const char *file;   // answer file kind
  const char *reply;  // nullptr: no answer file
  std::vector<Write> writes;
  std::vector<std::string> runs;
};

// Commands as the cases use them: 0 query, 1 lock off, 2 lock on, 3 change PIN, 4 unlock. Modem
// numbers count from 1, so cmd(2, 4) is a write of 4 to 0x801e2d02.
Write cmd(int modem, int c) { return w0(kCmd + modem - 1, c); }
Write pin(unsigned item1, int modem, const char *p) { return text_write(item1 + modem - 1, p); }

// Unlock acts on cpin 2, enable on btn 1, disable and the locked-only change on btn 2. With
// another answer, a missing file or text that is no number, the command item stays at 0 and no
// second run follows. PIN and command items must be in place before that run starts, since it is
// expected to find them in the store.
TEST_F(SimPin, PinMachineFollowsTheToolsAnswer) {
  // The longest case changes a PIN while the lock is off: command 2 with 1111 turns the lock on, 3
  // changes 1111 to 2222, and 1 with 2222 turns it off again, leaving the lock as it was. The
  // change run still sees pin=1111, because a change fills the old and new items and leaves the
  // PIN item alone.
  const PinCase cases[] = {
      {"unlock waits for PIN", dev181_I_U_PINunlock, 0, "1234", 0, "cpin", "2\n",
       {cmd(1, 0), pin(kPin, 1, "1234"), cmd(1, 4)},
       {"pcontrol 0 cmd=0 pin=", "pcontrol0.sh 0 cmd=4 pin=1234"}},
      {"unlock already ready", dev181_I_U_PINunlock, 0, "1234", 0, "cpin", "1\n", {cmd(1, 0)}, {"pcontrol 0 cmd=0 pin="}},
      {"unlock no answer file", dev181_I_U_PINunlock, 0, "1234", 0, "cpin", nullptr, {cmd(1, 0)}, {"pcontrol 0 cmd=0 pin="}},
      {"unlock garbage answer", dev181_I_U_PINunlock, 0, "1234", 0, "cpin", "two\n", {cmd(1, 0)}, {"pcontrol 0 cmd=0 pin="}},
      {"unlock modem 2 SIM B", dev181_I_U_aPINunlock, 2, "4321", 2, "cpin", "2\n",
       {cmd(2, 0), pin(kPin, 2, "4321"), cmd(2, 4)},
       {"pcontrol 1 cmd=0 pin=", "pcontrol1.sh 1 cmd=4 pin=4321"}},
      {"enable while off", dev181_I_U_PINEnable, 0, "1234", 1, "btn", "1\n",
       {cmd(1, 0), cmd(1, 2), pin(kPin, 1, "1234")},
       {"pcontrol 0 cmd=0 pin=", "pcontrol 0 cmd=2 pin=1234"}},
      {"enable while on", dev181_I_U_aPINEnable, 1, "1234", 1, "btn", "2\n", {cmd(1, 0)}, {"pcontrol 0 cmd=0 pin="}},
      {"disable while on", dev181_I_U_aPINDisable, 2, "1234", 1, "btn", "2\n",
       {cmd(2, 0), cmd(2, 1), pin(kPin, 2, "1234")},
       {"pcontrol 1 cmd=0 pin=", "pcontrol 1 cmd=1 pin=1234"}},
      {"disable while off", dev181_I_U_PINDisable, 0, "1234", 0, "btn", "1\n", {cmd(1, 0)}, {"pcontrol 0 cmd=0 pin="}},
      {"change while locked", dev181_I_U_PIN_Change, 0, "1111,2222", 0, "btn", "2\n",
       {cmd(1, 0), pin(kOld, 1, "1111"), pin(kNew, 1, "2222"), pin(kLast, 1, "2222"), cmd(1, 3)},
       {"pcontrol 0 cmd=0 pin=", "pcontrol0.sh 0 cmd=3 pin="}},
      {"change while unlocked", dev181_I_U_PIN_aChange, 1, "1111,2222", 0, "btn", "1\n", {cmd(1, 0)},
       {"pcontrol 0 cmd=0 pin="}},
      {"any-state change while locked", dev181_I_U_aPINChange, 2, "1111,,2222", 1, "btn", "2\n",
       {cmd(2, 0), pin(kOld, 2, "1111"), pin(kNew, 2, "2222"), pin(kLast, 2, "2222"), cmd(2, 3)},
       {"pcontrol 1 cmd=0 pin=", "pcontrol 1 cmd=3 pin="}},
      {"any-state change while unlocked", dev181_I_U_PINChange, 0, "1111,2222", 0, "btn", "1\n",
       {cmd(1, 0), cmd(1, 2), pin(kPin, 1, "1111"), pin(kOld, 1, "1111"), pin(kNew, 1, "2222"), pin(kLast, 1, "2222"),
        cmd(1, 3), cmd(1, 1), pin(kPin, 1, "2222")},
       {"pcontrol 0 cmd=0 pin=", "pcontrol 0 cmd=2 pin=1111", "pcontrol 0 cmd=3 pin=1111",
        "pcontrol 0 cmd=1 pin=2222"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    int modem = c.modem ? c.modem : 1;
    int m = modem - 1;
    seed_int(kSim + m, c.sim, 1);
    // The other SIM's file answers otherwise: the SIM in use decides.
    answer(c.file, m, c.sim == 2 ? 1 : 2, "0\n");
    if (c.reply) answer(c.file, m, c.sim, c.reply);
    forget();
    std::vector<int> path = c.modem ? std::vector<int>{c.modem} : std::vector<int>{7};
    // The set returns 0 whether or not the operation went ahead, so a caller learns nothing of a
    // skipped one from it.
    EXPECT_EQ(set_text(c.fn, c.value, path), 0);
    EXPECT_EQ(written(), c.writes);
    EXPECT_EQ(seen(), c.runs);
    // The SIM in use is read with code 1 after the query's tool run.
    auto r = reads();
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0], (Read{kSim + static_cast<unsigned>(m), 4, 1}));
  }
}

TEST_F(SimPin, TwoFieldValuesLackingAFieldDoNothing) {
  // With the module present and an answer file in place, a complete value would at least run the
  // query, so the silence below comes from the missing field.
  answer("btn", 0, 0, "1\n");
  seed_text(kModule, "EC25");
  for (auto fn : {dev181_I_U_PIN_Change, dev181_I_U_PINChange, dev181_I_U_PINEnDisable}) {
    // Two non-empty fields are needed. "1111,,2222" passed above, so commas in a row separate
    // once, and ",," holds no field.
    for (const char *v : {"1111", ",2222", "1111,", "", ",", ",,"}) {
      SCOPED_TRACE(v);
      forget();
      EXPECT_EQ(set_text(fn, v), 0);
      EXPECT_TRUE(journal().empty());
      EXPECT_TRUE(calls().empty());
    }
  }
}

TEST_F(SimPin, LockSwitchAsksTheToolWhenTheModuleIsThere) {
  seed_text(kModule, "EC25");
  seed_int(kCmd, 4, 1);
  seed_int(kSim, 1, 1);
  answer("btn", 0, 1, "2\n");
  forget();
  // The twin waits for the tool; a command left over is reset first.
  auto a = get(dev181_I_U_aPINEnDisable, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "1");
  // The command is read first and reset when it is not 0; that is why the later sets here show no
  // write of 0.
  EXPECT_EQ(reads(), (std::vector<Read>{{kModule, 128, 4}, {kCmd, 4, 1}, {kSim, 4, 1}}));
  EXPECT_EQ(written(), (std::vector<Write>{cmd(1, 0)}));
  EXPECT_EQ(seen(), (std::vector<std::string>{"pcontrol 0 cmd=0 pin="}));

  // Lock on: only the flag 0 acts.
  for (const char *v : {"1,1234", "2,1234", "on,1234"}) {
    forget();
    EXPECT_EQ(set_text(dev181_I_U_aPINEnDisable, v, {1}), 0);
    EXPECT_EQ(written(), std::vector<Write>{}) << v;  // the command is 0 already
    EXPECT_EQ(seen(), (std::vector<std::string>{"pcontrol 0 cmd=0 pin="})) << v;
  }
  forget();
  EXPECT_EQ(set_text(dev181_I_U_aPINEnDisable, "0,1234", {1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{cmd(1, 1), pin(kPin, 1, "1234")}));
  // Query and action use different scripts here: pcontrol asks and pcontrol0.sh carries out. The
  // aPINDisable handler runs pcontrol for both.
  EXPECT_EQ(seen(), (std::vector<std::string>{"pcontrol 0 cmd=0 pin=", "pcontrol0.sh 0 cmd=1 pin=1234"}));

  // Lock off on modem 2, SIM A (current SIM 0).
  seed_text(kModule + 1, "EC25");
  answer("btn", 1, 0, "1\n");
  forget();
  EXPECT_EQ(get(dev181_I_U_aPINEnDisable, {2}).text, "0");
  forget();
  EXPECT_EQ(set_text(dev181_I_U_aPINEnDisable, "1,9999", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{cmd(2, 2), pin(kPin, 2, "9999")}));
  // An unset command item reads as 0 and is left unset.
  EXPECT_EQ(seen(), (std::vector<std::string>{"pcontrol 1 cmd= pin=", "pcontrol1.sh 1 cmd=2 pin=9999"}));

  // An answer other than 1 and 2 leaves the get untouched.
  answer("btn", 1, 0, "5\n");
  EXPECT_TRUE(get(dev181_I_U_aPINEnDisable, {2}).untouched);
}

TEST_F(SimPin, PlainLockSwitchStartsTheToolInTheBackground) {
  seed_text(kModule, "EC25");
  answer("btn", 0, 0, "1\n");
  forget();
  EXPECT_EQ(get(dev181_I_U_PINEnDisable, {2}).text, "0");
  EXPECT_EQ(reads().front(), (Read{kModule, 256, 4}));
  // The get does not wait for the tool, so its answer came from the file already there and the run
  // has to be awaited before it is counted.
  auto runs = await_calls("pcontrol");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].args, (std::vector<std::string>{"0"}));
  // A missing answer file counts as lock off.
  std::remove(path("/var/pcontrol_0/btn_0").c_str());
  EXPECT_EQ(get(dev181_I_U_PINEnDisable).text, "0");
  await_calls("pcontrol", 2);
}

TEST_F(SimPin, LockSwitchWithoutModuleCountsAsOff) {
  // If asked, a 2 would make the gets answer "1", so their "0" shows that this file was not used.
  answer("btn", 0, 0, "2\n");  // never asked
  forget();
  EXPECT_EQ(get(dev181_I_U_PINEnDisable).text, "0");
  EXPECT_EQ(get(dev181_I_U_aPINEnDisable, {2}).text, "0");
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_text(dev181_I_U_PINEnDisable, "0,1234"), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_text(dev181_I_U_PINEnDisable, "1,1234"), 0);
  // With no query in front, the command and then the PIN are written straight away, and
  // pcontrol0.sh is the one script that runs.
  EXPECT_EQ(written(), (std::vector<Write>{cmd(1, 2), pin(kPin, 1, "1234")}));
  EXPECT_EQ(seen(), (std::vector<std::string>{"pcontrol0.sh 0 cmd=2 pin=1234"}));
  EXPECT_TRUE(calls_of("pcontrol").empty());
}

TEST_F(SimPin, GetsAnswerEmptyAndBadModemsAreRefused) {
  // With a PIN stored, the empty answers below show that the gets do not give it away, and the
  // empty journal shows that they do not even read it.
  seed_text(kPin, "1234");
  forget();
  for (auto fn : {dev181_I_U_PINunlock, dev181_I_U_PINEnable, dev181_I_U_PINDisable, dev181_I_U_PIN_Change,
                  dev181_I_U_PINChange}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
  }
  for (auto fn : {dev181_I_U_aPINunlock, dev181_I_U_aPINEnable, dev181_I_U_aPINDisable, dev181_I_U_PIN_aChange,
                  dev181_I_U_aPINChange}) {
    EXPECT_EQ(get(fn, {2}).text, "");
  }
  EXPECT_TRUE(journal().empty());
  for (auto fn : {dev181_I_U_aPINunlock, dev181_I_U_aPINEnable, dev181_I_U_aPINDisable, dev181_I_U_PIN_aChange,
                  dev181_I_U_aPINChange, dev181_I_U_aPINEnDisable, dev181_I_U_aStatus}) {
    for (int bad : {0, 3}) {
      auto a = get(fn, {bad});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "1,1234", {bad}), -1);
    }
  }
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

}  // namespace
