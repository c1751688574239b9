// SIM card of each modem: its state, IMSI, ICCID, MSISDN and interface, and
// the PIN operations carried out by the router's PIN tool pcontrol. A
// handler leaves a command and the PIN texts in the modem's run-time items,
// runs the tool, reads its answer from /var/pcontrol_<m>/cpin_<k> or btn_<k>
// (k the SIM in use) and, by the answer, leaves the real command and runs
// the tool or its follow-up script pcontrol<m>.sh.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"
#include "extensions/cellular/modem_shapes.h"

namespace {

using cell::Modem;
namespace code = tr::code;

// Modem-1 items; modem i uses item + i - 1.
constexpr unsigned kSimState = 0x801e3c01;
constexpr unsigned kImsi = 0x801e5301;
constexpr unsigned kIccid = 0x801e5311;
constexpr unsigned kMsisdn = 0x801e5d00;
constexpr unsigned kPinCommand = 0x801e2d01;
constexpr unsigned kPin = 0x801e2e01;         // goes with the lock and enter commands
constexpr unsigned kOldPin = 0x801e2f01;      // of a change
constexpr unsigned kNewPin = 0x801e3001;      // of a change
constexpr unsigned kChangedPin = 0x801e3101;  // after the last change

constexpr int kIccidField = 255;
constexpr int kInterfaceField = 30;
constexpr int kPinField = 256;
// The module name is read into a field of this size by the plain handler
// and the "a" twin.
constexpr int kPlainModuleField = 256;
constexpr int kTwinModuleField = 128;

constexpr kit::EnumRow kSimStates[] = {
    {"SIM card with PIN code insert", 0}, {"SIM card ready", 1}, {"No SIM card", 2}};

// Commands of the PIN tool.
enum Command : int { kQuery = 0, kLockOff = 1, kLockOn = 2, kChangePin = 3, kEnterPin = 4 };
// Answers: cpin 2, the SIM waits for its PIN; btn 1 lock off, 2 lock on.
constexpr int kWaitsForPin = 2;
constexpr int kUnlocked = 1;
constexpr int kLocked = 2;
// An answer that cannot be read meets no condition.
constexpr int kNoAnswer = 0;
// A number and its line end, and then some.
constexpr std::size_t kAnswerChars = 64;

enum class Answer { kPinState, kLockState };

// The PIN tool of one modem.
class Tool {
 public:
  explicit Tool(const Modem &md) : md_(md) {}

  void command(int c) const { st_.put_int(md_.item(kPinCommand), c, code::kRaw); }
  int current_command() const { return st_.get_int(md_.item(kPinCommand), code::kValue, 0); }
  void pin(unsigned item1, const std::string &text) const { st_.put_text(md_.item(item1), text.c_str(), code::kText); }
  // old, new, new, then the change command.
  void change(const std::string &old_pin, const std::string &new_pin) const {
    pin(kOldPin, old_pin);
    pin(kNewPin, new_pin);
    pin(kChangedPin, new_pin);
    command(kChangePin);
  }
  void run() const { kit::shf("pcontrol %d", md_.m()); }
  void start() const { kit::shf("pcontrol %d &", md_.m()); }
  // Carries out the command left in the command item.
  void follow_up() const { kit::shf("pcontrol%d.sh", md_.m()); }

  // The tool's answer for the SIM in use; nullopt when the pipe cannot be
  // opened. A missing file or one without a number answers unread.
  std::optional<int> answer(Answer a, int unread) const {
    int k = st_.get_int(cell::kCurrentSim + static_cast<unsigned>(md_.m()), code::kValue, 0);
    char file[64];
    std::snprintf(file, sizeof file, "/var/pcontrol_%d/%s_%d", md_.m(), a == Answer::kPinState ? "cpin" : "btn", k);
    auto out = kit::piped("cat " + kit::qpath(file), kAnswerChars);
    if (!out) return std::nullopt;
    return kit::scan_int(*out).value_or(unread);
  }
  // The query: command 0, a run of the tool, its answer.
  std::optional<int> query(Answer a) const {
    command(kQuery);
    run();
    return answer(a, kNoAnswer);
  }

  std::string module_name() const {
    return st_.text(md_.item(cell::kModuleName), md_.plain ? kPlainModuleField : kTwinModuleField, code::kText);
  }

 private:
  Modem md_;
  kit::Store st_ = kit::shared();
};

std::string pin_field(std::string_view text) { return std::string(kit::cut(text, kPinField)); }

// The first two fields of a comma-separated value, empty fields skipped as
// strtok skips them; false when there are fewer than two.
bool two_fields(std::string_view text, std::string &first, std::string &second) {
  std::string *out[] = {&first, &second};
  std::size_t found = 0;
  while (found < 2 && !text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view f = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (!f.empty()) *out[found++] = pin_field(f);
  }
  return found == 2;
}

int empty_answer(void *v) {
  kit::val::put_text(v, "");
  return tr::kOk;
}

// Enter the PIN, when the SIM waits for it.
int enter_pin(const Modem &md, int set, void *v) {
  if (!set) return empty_answer(v);
  std::string pin = pin_field(kit::val::text(v));
  Tool tool(md);
  if (tool.query(Answer::kPinState) != kWaitsForPin) return tr::kOk;
  tool.pin(kPin, pin);
  tool.command(kEnterPin);
  tool.follow_up();
  return tr::kOk;
}

// The lock by flag and PIN ("1,PIN" on, "0,PIN" off); a get answers "1"
// when the lock is on, "0" when it is off. Without a module the lock counts
// as off and the tool is not asked.
int lock_switch(const Modem &md, int set, void *v) {
  std::string flag, pin;
  if (set && !two_fields(kit::val::text(v), flag, pin)) return tr::kOk;
  Tool tool(md);
  int state = kUnlocked;
  if (!tool.module_name().empty()) {
    if (tool.current_command() != kQuery) tool.command(kQuery);
    // The plain handler does not wait for the tool.
    if (md.plain) tool.start();
    else tool.run();
    auto a = tool.answer(Answer::kLockState, kUnlocked);
    if (!a) return tr::kOk;
    state = *a;
  }
  if (!set) {
    if (state == kLocked) kit::val::put_text(v, "1");
    else if (state == kUnlocked) kit::val::put_text(v, "0");
    return tr::kOk;
  }
  int command;
  if (flag == "1" && state == kUnlocked) command = kLockOn;
  else if (flag == "0" && state == kLocked) command = kLockOff;
  else return tr::kOk;
  tool.command(command);
  tool.pin(kPin, pin);
  tool.follow_up();
  return tr::kOk;
}

// Switches the lock from one state to the other with the PIN.
int lock_to(const Modem &md, int set, void *v, int from, int command) {
  if (!set) return empty_answer(v);
  std::string pin = pin_field(kit::val::text(v));
  Tool tool(md);
  if (tool.query(Answer::kLockState) != from) return tr::kOk;
  tool.command(command);
  tool.pin(kPin, pin);
  tool.run();
  return tr::kOk;
}

// "old,new": changes the PIN only while the lock is on.
int change_when_locked(const Modem &md, int set, void *v) {
  if (!set) return empty_answer(v);
  std::string old_pin, new_pin;
  if (!two_fields(kit::val::text(v), old_pin, new_pin)) return tr::kOk;
  Tool tool(md);
  if (tool.query(Answer::kLockState) != kLocked) return tr::kOk;
  tool.change(old_pin, new_pin);
  tool.follow_up();
  return tr::kOk;
}

// "old,new" in any lock state: a lock that is off is switched on with the
// old PIN for the change and off again with the new one.
int change_any(const Modem &md, int set, void *v) {
  if (!set) return empty_answer(v);
  std::string old_pin, new_pin;
  if (!two_fields(kit::val::text(v), old_pin, new_pin)) return tr::kOk;
  Tool tool(md);
  auto a = tool.query(Answer::kLockState);
  if (!a) return tr::kOk;
  bool locked_here = *a == kUnlocked;
  if (locked_here) {
    tool.command(kLockOn);
    tool.pin(kPin, old_pin);
    tool.run();
  }
  tool.change(old_pin, new_pin);
  tool.run();
  if (locked_here) {
    tool.command(kLockOff);
    tool.pin(kPin, new_pin);
    tool.run();
  }
  return tr::kOk;
}

int lock_on(const Modem &md, int set, void *v) { return lock_to(md, set, v, kUnlocked, kLockOn); }
int lock_off(const Modem &md, int set, void *v) { return lock_to(md, set, v, kLocked, kLockOff); }

using cell::coded_text;
using cell::stored_text;

}  // namespace

// Plain handler (modem 1), "a" twin (modem i), shape, item, ...
#define SIM_STATUS(X)                                                                          \
  X(dev181_I_U_Status, dev181_I_U_aStatus, coded_text, kSimState, kSimStates, nullptr)         \
  X(dev181_I_U_IMSI, dev181_I_U_aIMSI, stored_text, kImsi, cell::kLongField)                   \
  X(dev181_I_U_ICCID, dev181_I_U_aICCID, stored_text, kIccid, kIccidField)                     \
  X(dev181_I_U_MSISDN, dev181_I_U_aMSISDN, stored_text, kMsisdn, cell::kLongField)             \
  X(dev181_I_U_Interface, dev181_I_U_aInterface, stored_text, cell::kInterfaceName, kInterfaceField)
SIM_STATUS(CELL_PAIR)

#define SIM_PIN(X)                                                \
  X(dev181_I_U_PINunlock, dev181_I_U_aPINunlock, enter_pin)       \
  X(dev181_I_U_PINEnDisable, dev181_I_U_aPINEnDisable, lock_switch) \
  X(dev181_I_U_PINEnable, dev181_I_U_aPINEnable, lock_on)         \
  X(dev181_I_U_PINDisable, dev181_I_U_aPINDisable, lock_off)      \
  X(dev181_I_U_PIN_Change, dev181_I_U_PIN_aChange, change_when_locked) \
  X(dev181_I_U_PINChange, dev181_I_U_aPINChange, change_any)
SIM_PIN(CELL_PAIR)
