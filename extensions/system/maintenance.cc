// Device maintenance of the vendor tree: saving the configuration into the
// flash file system (/tmp/jffs2/mytr069) and restoring it, the automatic
// backup through autobackup.sh, the reboot type and request, the factory
// reset through the store's daemon, and the wake-on-LAN target.
#include <cstdio>
#include <string>

#include "base/clock.h"
#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/log.h"
#include "base/store.h"
#include "base/value.h"
#include "device/config_backup.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kAutoBackup = 0x152300;  // 1 on, any other value off
constexpr unsigned kRebootType = 0xb7000;
constexpr unsigned kScheduleApply = 0x800b0001;
constexpr unsigned kRebootSchedule = 0xb0200;
constexpr unsigned kWakeTarget = 0x150081;
constexpr unsigned kSystemApply = 0x80150002;

constexpr const char *kBuilt = "/tmp/myfw.bin";
constexpr const char *kFlashFolder = "/tmp/jffs2";
constexpr const char *kSaved = "/tmp/jffs2/mytr069/myfw.bin";
constexpr const char *kRestored = "/tmp/fw.bin";
constexpr const char *kConfInfo = "/etc/Tessarine/tr_conf_info";
constexpr const char *kStorePid = "/var/run/tibrax.pid";

// Modes of the configuration backup builder.
constexpr int kBackUpNow = 1;
constexpr int kBackupFile = 2;

// What the agent does on these codes is its own.
constexpr int kRestartNow = 1;
constexpr int kRestorePlaced = 108;

constexpr unsigned kResetWait = 3;
constexpr int kInfoLine = 255;

constexpr kit::EnumRow kRebootTypes[] = {{"Now", 0}, {"TimeSchedule", 1}};
constexpr int kRebootNow = 0;

// A get answers 0; a set of any value runs the action.
template <int (*Action)()>
int action(int set, void *v) {
  if (set) return Action();
  kit::val::put_int(v, 0);
  return tr::kOk;
}

int save_config() {
  my_backup_config(kBackupFile);
  // "&&": a missing flash folder must not leave the copy in the agent's own directory.
  kit::sh("cd " + kit::qpath(kFlashFolder) + " && mkdir mytr069");
  kit::sh("cp " + kit::qpath(kBuilt) + " " + kit::qpath(kSaved));
  kit::sh("rm " + kit::qpath(kBuilt));
  return tr::kOk;
}

int restore_config() {
  std::FILE *f = kit::open_file(kSaved, "r");
  if (!f) return tr::kOk;
  std::fclose(f);
  kit::sh("cp " + kit::qpath(kSaved) + " " + kit::qpath(kRestored));
  return kRestorePlaced;
}

int back_up_now() {
  my_backup_config(kBackUpNow);
  kit::sh("jffs2_tool sync");
  return tr::kOk;
}

int clean_backups() {
  kit::sh("autobackup.sh clear");
  return tr::kOk;
}

// The script hears of the switch only when it changes; a value below 1 is off (2).
int auto_backup(int set, void *v) {
  const auto s = kit::shared();
  if (!set) {
    s.read(kAutoBackup, v, 4, code::kValue);
    return tr::kOk;
  }
  const int stored = s.get_int(kAutoBackup, code::kValue, 0);
  int want = kit::val::get_int(v);
  if (want < 1) want = 2;
  if (want == stored) return tr::kOk;
  s.put_int(kAutoBackup, want);
  kit::sh(want == 1 ? "autobackup.sh enable" : "autobackup.sh disable");
  return tr::kOk;
}

int backup_info(int set, void *v) {
  if (set) return tr::kOk;
  kit::sh("autobackup.sh info > " + kit::qpath(kConfInfo));
  kit::val::put_text(v, kit::read_raw_line(kConfInfo, 0, kInfoLine).value_or(""));
  return tr::kOk;
}

// A text outside the table keeps the type the item held (unset stays unset).
int reboot_type(int set, void *v) {
  const auto s = kit::shared();
  const int stored = s.get_int(kRebootType, code::kSigned, -1);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kRebootTypes, stored));
    return tr::kOk;
  }
  s.put_int(kRebootType, kit::enum_code(kRebootTypes, kit::val::text(v)).value_or(stored));
  s.apply(kScheduleApply);
  return tr::kOk;
}

// Tells the agent to restart now (1) or not (0); stores nothing.
int reboot(int set, void *v) {
  if (!set) {
    kit::val::put_text(v, "please set Now this word to reboot now");
    return tr::kOk;
  }
  const int type = kit::shared().get_int(kRebootType, code::kSigned, -1);
  return kit::val::text(v) == "Now" || type == kRebootNow ? kRestartNow : tr::kOk;
}

int factory_reset(int set, void *v) {
  if (!set) {
    kit::val::put_text(v, "please set any value to do reset to default");
    return tr::kOk;
  }
  kit::sh("tibraxuds -p " + kit::qpath(kStorePid) + " -k 1 -r 2");
  TR_LOG("murvo after reset default \n");
  kit::pause_seconds(kResetWait);
  return kRestartNow;
}

int wake_on_lan(int set, void *v) {
  const auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::format_mac(s.get_mac(kWakeTarget, code::kMac)));
    return tr::kOk;
  }
  s.put_mac(kWakeTarget, kit::mac_of(kit::val::text(v)), code::kMac);
  s.apply(kSystemApply);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_config_down(int set, void *v, int *) { return action<save_config>(set, v); }
TR_EXPORT int devorvo_config_up(int set, void *v, int *) { return action<restore_config>(set, v); }
TR_EXPORT int devorvo_ARestore_Enable(int set, void *v, int *) { return auto_backup(set, v); }
TR_EXPORT int devorvo_ARestore_SaveConf(int set, void *v, int *) { return action<back_up_now>(set, v); }
TR_EXPORT int devorvo_ARestore_clean(int set, void *v, int *) { return action<clean_backups>(set, v); }
TR_EXPORT int devorvo_ARestore_Confinfo(int set, void *v, int *) { return backup_info(set, v); }
TR_EXPORT int devorvo_RebootType(int set, void *v, int *) { return reboot_type(set, v); }
TR_EXPORT int devorvo_Reboot(int set, void *v, int *) { return reboot(set, v); }
TR_EXPORT int devorvo_Reboot_schedule(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, kRebootSchedule, kit::item::kValueRaw, {});
}
TR_EXPORT int devorvo_Reset(int set, void *v, int *) { return factory_reset(set, v); }
TR_EXPORT int devorvo_WakeonLAN(int set, void *v, int *) { return wake_on_lan(set, v); }
