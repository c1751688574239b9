// Power control (ignition and voltage sense, shutdown timer and threshold)
// and the custom script, configuration items of group 0x0001 on the shared
// connection. The script text is only stored, never run.
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

constexpr unsigned kPowerApply = 0x80018000;
constexpr kit::Flags kPower{kit::Flag{kPowerApply}};
constexpr int kScriptField = 256;

int power(int set, void *v, unsigned csid) { return io::integer(kit::shared(), set, v, csid, kPower); }
// The custom script raises no flag.
int script(int set, void *v, unsigned csid) { return io::integer(kit::shared(), set, v, csid, io::kNoFlag); }
int script_text(int set, void *v, unsigned csid) {
  return io::text(kit::shared(), set, v, csid, kScriptField, io::kNoFlag);
}

}  // namespace

// handler, shape, item
#define POWER_SETTINGS(X)                          \
  X(devorvo_Powc_IgSenseEn, power, 0x13051)        \
  X(devorvo_Powc_ShutdTimer, power, 0x13052)       \
  X(devorvo_Powc_VolSenseEn, power, 0x13053)       \
  X(devorvo_Powc_ShutdVolThld, power, 0x13054)     \
  X(dev_CScript_ConfEnable, script, 0x13090)       \
  X(dev_CScript_PlTextConf, script_text, 0x13100)

#define POWER_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
POWER_SETTINGS(POWER_HANDLER)
