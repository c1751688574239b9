// SMS and the SIM PIN of each modem through the router's CLI tool: a set
// hands the value to the tool (sections "mobileapp" and "sms"), which keeps
// the store up to date; gets read the items the router keeps. An SMS read
// request leaves the tool's answer in /etc/Tessarine/ReadSMS, one file for
// both modems, which the next get answers once.
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "core/cli_bridge.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"
#include "extensions/cellular/mobile_cli.h"
#include "extensions/cellular/modem_shapes.h"

namespace {

using cell::Modem;
namespace code = tr::code;

// Modem-1 items; modem i uses item + i - 1.
constexpr unsigned kSmsEnabled = 0x1e24a1;
constexpr unsigned kPinCommand = 0x801e2d01;
constexpr unsigned kPinsLeft = 0x801e3501;  // read with code 2
constexpr unsigned kPuksLeft = 0x801e3601;  // read with code 2

constexpr const char *kSmsApplyLine = "apply\tmobileapp_sms";
constexpr const char *kReadSms = "/etc/Tessarine/ReadSMS";
constexpr std::size_t kReadSmsAnswer = 254;

constexpr std::size_t kRequestField = 30;
constexpr std::size_t kPinField = 256;
// The number and the text of an SMS, one blank between them.
constexpr std::size_t kSmsField = 254;

constexpr kit::EnumRow kSimSelections[] = {{"SIM_A", 1}, {"1", 1}, {"SIM_B", 2}, {"2", 2}};

// The SMS handlers give the tool the index m - 1, the SIM PIN handlers m.
int sms_index(const Modem &md) { return md.m(); }
int pin_index(const Modem &md) { return md.i; }

void pin_request(const Modem &md, std::string_view key, std::string_view value) {
  core::cli_write(cell::kMobileApp, pin_index(md), key, {value});
}

const char *on_off(int v) { return v == 1 ? "on" : "off"; }

int sms_enable(const Modem &md, int set, void *v) {
  if (!set) {
    kit::val::put_int(v, cell::read_int(md, kSmsEnabled));
    return tr::kOk;
  }
  core::cli_write(cell::kMobileApp, sms_index(md), "sms_enable", {on_off(kit::val::get_int(v))});
  kit::sh(kSmsApplyLine);
  return tr::kOk;
}

// "number/text": the first two pieces between "/" characters, empty pieces
// skipped; later pieces are not sent. Without a number or a text nothing is
// sent. The text is cut so that both fit the SMS field.
int send_sms(const Modem &md, int set, void *v) {
  if (!set) return tr::kOk;
  std::string_view rest = kit::val::text(v), piece[2];
  for (std::size_t found = 0; found < 2 && !rest.empty();) {
    std::size_t slash = rest.find('/');
    std::string_view p = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (!p.empty()) piece[found++] = p;
  }
  std::string_view number = kit::cut(piece[0], kSmsField);
  std::size_t room = kSmsField - number.size() - 1;  // the blank between them
  std::string_view text = kit::cut(piece[1], room);
  if (number.empty() || text.empty()) return tr::kOk;
  core::cli_write(cell::kSmsSection, sms_index(md), "send", {number, text});
  return tr::kOk;
}

int read_sms(const Modem &md, int set, void *v) {
  if (!set) return cell::answer_once(v, kReadSms, kReadSmsAnswer);
  cell::cli_into(kReadSms, cell::kSmsSection, sms_index(md), "read", kit::cut(kit::val::text(v), kRequestField));
  return tr::kOk;
}

// The SIM to use: "SIM_A" or "1", "SIM_B" or "2"; any other text is
// refused. A get answers the SIM in use.
int sim_selection(const Modem &md, int set, void *v) {
  if (!set) {
    if (const char *t = kit::enum_text(kSimSelections, cell::read_int(md, cell::kCurrentSim), nullptr))
      kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto sim = kit::enum_code(kSimSelections, kit::cut(kit::val::text(v), kRequestField));
  if (!sim) return tr::kBadValue;
  pin_request(md, "simpin_sim_selection", sim == 1 ? "1" : "2");
  return tr::kOk;
}

// A PIN or PUK text handed to the tool; a get answers the empty text.
int pin_text(const Modem &md, int set, void *v, const char *key) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  pin_request(md, key, kit::cut(kit::val::text(v), kPinField));
  return tr::kOk;
}

int pin_lock(const Modem &md, int set, void *v) {
  if (!set) {
    kit::val::put_int(v, cell::read_int(md, kPinCommand));
    return tr::kOk;
  }
  pin_request(md, "simpin_pin_lock", on_off(kit::val::get_int(v)));
  return tr::kOk;
}

// Attempts left: a get answers the count, a set of 0 asks the tool to
// count them again; any other value does nothing.
int attempts_left(const Modem &md, int set, void *v, const char *key, unsigned item1) {
  if (!set) {
    kit::val::put_int(v, kit::shared().get_int(md.item(item1), code::kSigned, 0));
    return tr::kOk;
  }
  if (kit::val::get_int(v) == 0) pin_request(md, key, cell::kQuery);
  return tr::kOk;
}

}  // namespace

// "a" handler (modem instance_path[0]), shape, ...
#define SMS_REQUESTS(X)                                                                    \
  X(devorvo_SMS_Enable, sms_enable)                                                        \
  X(devorvo_SMS_SendSMS, send_sms)                                                         \
  X(devorvo_SMS_ReadSMS, read_sms)                                                         \
  X(devorvo_SIMPIN_SIMSelection, sim_selection)                                            \
  X(devorvo_SIMPIN_UnlockPin, pin_text, "simpin_unlock_pin")                               \
  X(devorvo_SIMPIN_Pinlock, pin_lock)                                                      \
  X(devorvo_SIMPIN_PinRemaining, attempts_left, "simpin_pin_remaining", kPinsLeft)         \
  X(devorvo_SIMPIN_ChangePin, pin_text, "simpin_change_pin")                               \
  X(devorvo_SIMPIN_UnlockPuk, pin_text, "simpin_unlock_puk")                               \
  X(devorvo_SIMPIN_PukRemaining, attempts_left, "simpin_puk_remaining", kPuksLeft)
SMS_REQUESTS(CELL_TWIN)
