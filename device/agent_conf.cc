/*
 * Loads and saves the agent's settings in two variants: a full one that also exchanges some of
 * them with the store, and an interval one that touches the file alone. Both reads go through
 * parse and both saves through rewrite, so the variants share one layout and the same failure
 * results. On a full read the store is consulted after the file, so its values win.
 */
#include "device/agent_conf.h"

#include <cstdio>

#include "base/log.h"
#include "base/store.h"
#include "device/record_file.h"

namespace {

// The position in this list is the line number in the file, so an entry inserted in the middle
// would shift every later setting of existing files. kPortLine depends on ser_port staying eighth.
constexpr recfile::Field kFields[] = {
    RECORD_TEXT(agent_conf, acs_url),     RECORD_TEXT(agent_conf, acs_username), RECORD_TEXT(agent_conf, acs_password),
    RECORD_INT(agent_conf, inform_enable), RECORD_INT(agent_conf, inform_interval), RECORD_TEXT(agent_conf, inform_time),
    RECORD_TEXT(agent_conf, parameterkey), RECORD_INT(agent_conf, ser_port),    RECORD_TEXT(agent_conf, cr_username),
    RECORD_TEXT(agent_conf, cr_password),  RECORD_INT(agent_conf, line11),      RECORD_TEXT(agent_conf, line12),
    RECORD_INT(agent_conf, line13)};
// Lines past the 13th are the agent's business: ignored, and dropped on a rewrite.
constexpr recfile::Layout kLayout{kFields, recfile::Extra::kIgnore};
constexpr std::size_t kPortLine = 8;

int parse(agent_conf *conf, const char *fn, int line) {
  if (!conf) return tr::kFail;
  auto r = recfile::read(mgmt::kAgentConf, kLayout, *conf);
  if (r.status != recfile::Status::kOk) return tr::kFail;
  if (r.lines >= kPortLine) std::printf("%s,%s,%d,ser_port = %d\n", mgmt::kSourceName, fn, line, conf->ser_port);
  return tr::kOk;
}

// A store text over a parsed field; an absent item leaves the field as it was.
void text_from_store(const kit::Store &s, unsigned csid, char *field, std::size_t width, int len, int code) {
  s.read(csid, field, len, code);
  // Ends the text even if the item fills the field: in a 256-byte field byte 255 becomes NUL. The
  // width must therefore be the field's real size.
  field[width - 1] = '\0';
}

int rewrite(const agent_conf &conf) {
  int rc = recfile::write(mgmt::kAgentConf, kLayout, conf);
  if (rc == recfile::kLineEnd) {
    TR_LOG_AS(mgmt::kSourceName, "agent.conf not rewritten: a setting holds a line end\n");
    return tr::kFail;
  }
  // A file that cannot be opened for writing fails without a message.
  if (rc == recfile::kNotCreated) return tr::kFail;
  // Must come after the two specific checks, or their results would also be reported as a failed
  // close.
  if (rc != 0) {
    std::printf("ERROR: close agent.conf failed\n");
    return tr::kFail;
  }
  return tr::kOk;
}

}  // namespace

namespace mgmt {

int get_agent_conf(agent_conf *conf) {
  if (parse(conf, __func__, __LINE__) != tr::kOk) return tr::kFail;
  auto s = kit::shared();
  text_from_store(s, mgmt::kCrUsername, conf->cr_username, sizeof conf->cr_username, 256, tr::code::kValue);
  text_from_store(s, mgmt::kCrPassword, conf->cr_password, sizeof conf->cr_password, 256, tr::code::kText);
  text_from_store(s, mgmt::kAcsUsername, conf->acs_username, sizeof conf->acs_username, 256, tr::code::kValue);
  text_from_store(s, mgmt::kAcsPassword, conf->acs_password, sizeof conf->acs_password, 256, tr::code::kText);
  s.read(mgmt::kLine13, &conf->line13, sizeof conf->line13, tr::code::kValue);
  text_from_store(s, mgmt::kLine12, conf->line12, sizeof conf->line12, 33, tr::code::kText);
  return tr::kOk;
}

int get_agent_conf_for_interval(agent_conf *conf) { return parse(conf, __func__, __LINE__); }

int set_agent_conf(const agent_conf &conf) {
  // The file goes first, so a failed rewrite leaves the store untouched. Credentials are not
  // mirrored here, so a later full read replaces them with the store's values where present.
  if (rewrite(conf) != tr::kOk) return tr::kFail;
  auto s = kit::shared();
  s.put_int(kLine13, conf.line13, tr::code::kValue);
  s.put_text(kLine12, conf.line12, tr::code::kText);
  return tr::kOk;
}

int set_agent_conf_for_interval(const agent_conf &conf) { return rewrite(conf); }

}  // namespace mgmt
