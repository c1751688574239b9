// E-mail alerts and the SMTP server of group 0x08, and the per-kind alert
// flags that sit beside the system-log flags in group 0x15. Every set
// raises the e-mail apply flag.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;
using kit::item::kValueRaw;

constexpr unsigned kApply = 0x80080002;
constexpr unsigned kSmtpServer = 0x80003;
constexpr unsigned kMailAddress = 0x80004;
constexpr unsigned kMailSubject = 0x80005;
constexpr unsigned kSmtpUser = 0x80006;
constexpr unsigned kSmtpPassword = 0x80007;
constexpr int kField = 256;

int mail_int(int set, void *v, unsigned csid) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kValueRaw, {{kApply}});
}
int mail_text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kField, code::kText, {{kApply}});
}

// The same texts read with code 1 and written with code 0. A code 1 read
// copies as many bytes as the item holds, so it takes at most 255 and the
// zeroed buffer's last byte always ends the answer.
int mail_text_value(int set, void *v, unsigned csid) {
  auto s = kit::shared();
  if (set) return kit::item::text(s, set, v, csid, kField, kValueRaw, {{kApply}});
  char buf[kField] = {};
  s.read(csid, buf, kField - 1, code::kValue);
  kit::val::put_text(v, buf);
  return tr::kOk;
}

}  // namespace

// handler, item
#define MAIL_INTS(X)                                                                                   \
  X(devorvo_SettingofEmailalert_En, 0x80001) X(devorvo_sysemail_SerIndex, 0x80041)                     \
  X(devorvo_SMTPport, 0x80002) X(devorvo_sysemail_System, 0x15002b) X(devorvo_sysemail_Attacks, 0x15002c) \
  X(devorvo_sysemail_DataUsage, 0x1500ea) X(devorvo_sysemail_Drop, 0x15002d)                           \
  X(devorvo_sysemail_Loginmessage, 0x1500e6) X(devorvo_sysemail_Debug, 0x15002e)
#define MAIL_TEXTS(X)                                                                             \
  X(devorvo_SMTPServer, kSmtpServer, mail_text) X(devorvo_SMTPUSER, kSmtpUser, mail_text)         \
  X(devorvo_mailaddresses, kMailAddress, mail_text) X(devorvo_mailsubject, kMailSubject, mail_text) \
  X(devorvo_sysemail_EmailAddr, kMailAddress, mail_text_value)                                    \
  X(devorvo_sysemail_Subject, kMailSubject, mail_text_value)

#define MAIL_INT(name, item) \
  TR_EXPORT int name(int set, void *v, int *) { return mail_int(set, v, item); }
#define MAIL_TEXT(name, item, shape) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
MAIL_INTS(MAIL_INT)
MAIL_TEXTS(MAIL_TEXT)

// Stored as received for the mail client; a get never reads it back.
TR_EXPORT int devorvo_SMTPPASSWORD(int set, void *v, int *) {
  return kit::item::secret(kit::shared(), set, v, kSmtpPassword, kField, code::kText, {{kApply}});
}
