// Virtual servers (port forwarding to a LAN server by port, port range or
// well-known service) and virtual computers (one-to-one address mapping):
// two store lists that share one current row, vs_rule_index.
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;
using lan::Mark;

int vs_rule_index = 1;

// Both lists hold rows 1 to 64: the protocol codes at 0x202820 end where
// the next list's items begin at 0x202860.
constexpr int kRows = 64;
constexpr lan::List kServers{&vs_rule_index, {0x2053A0, kRows}};
constexpr lan::List kComputers{&vs_rule_index, {0x2023C0, kRows}};

constexpr unsigned kServersOn = 0xC0001;
constexpr unsigned kComputersOff = 0x140002;  // 0 on, 1 off
constexpr unsigned kServerApply = 0x800C0002;
constexpr unsigned kComputerApply = 0x80140002;

// Virtual-server row n at base + (n - 1).
constexpr unsigned kRuleEnable = 0xC1000;
constexpr unsigned kServerIp = 0xC2000;
constexpr unsigned kPublicPort = 0xC3000;
constexpr unsigned kSchedule = 0xC4000;
constexpr unsigned kPrivatePort = 0xC5000;
constexpr unsigned kProtocolClass = 0xC6000;
constexpr unsigned kProtocolNumber = 0xC9000;
constexpr unsigned kPublicPortType = 0xCB000;
constexpr unsigned kWanInterface = 0xCC000;
constexpr unsigned kProtocolCode = 0x202820;

// Virtual-computer row n at base + (n - 1).
constexpr unsigned kComputerEnable = 0x141000;
constexpr unsigned kGlobalIp = 0x142000;
constexpr unsigned kLocalIp = 0x143000;

constexpr std::size_t kPortField = 20;
constexpr std::size_t kServiceField = 60;
constexpr std::size_t kWanField = 200;
constexpr std::size_t kProtocolField = 200;
constexpr std::size_t kUserProtocolField = 256;

constexpr lan::Writes kServerTail{Mark::kAfter, {{kServerApply}}};
constexpr lan::Writes kComputerTail{Mark::kAfter, {{kComputerApply}}};

constexpr kit::EnumRow kPortTypes[] = {{"Single Port", 0}, {"Well-known Service", 1}, {"Port Range", 2}};
constexpr int kSinglePort = 0;
constexpr kit::EnumRow kWans[] = {{"ALL", 0}, {"WAN-1", 1}, {"WAN-2", 2}, {"WAN-3", 3}, {"WAN-4", 4}, {"WAN-5", 5}};
constexpr int kAllWans = 0;

struct Service {
  const char *label;
  const char *port;  // the public-port text
};
constexpr Service kServices[] = {
    {"FTP (21)", "21"},
    {"SSH (TCP:22)", "22"},
    {"Telnet (23)", "23"},
    {"SMTP (25)", "25"},
    {"DNS (53)", "53"},
    {"TFTP (UDP:69)", "69"},
    {"HTTP (TCP:80)", "80"},
    {"POP3 (110)", "110"},
    {"Auth (113)", "113"},
    {"SFTP (TCP:115)", "115"},
    {"SNMP & Traps (UDP:161-162)", "161-162"},
    {"LDAP (TCP:389)", "389"},
    {"HTTPS (TCP:443)", "443"},
    {"SMTPs (TCP:465)", "465"},
    {"ISAKMP (500)", "500"},
    {"RTSP (TCP:554)", "554"},
    {"POP3s (TCP:995)", "995"},
    {"NetMeeting (1720)", "1720"},
    {"L2TP (UDP:1701)", "1701"},
    {"PPTP (TCP:1723)", "1723"},
};

// A protocol label and what it stores; a get answers the first row whose
// class and code match and, for a row with a number text, whose number
// matches too.
struct Protocol {
  const char *label;
  const char *number;  // nullptr: not written; empty: the TCP and UDP rows, not compared
  int klass;
  int code;
};
constexpr Protocol kProtocols[] = {
    {"ICMPv4(1)", "1", 3, 3},   {"TCP(6)", "", 1, 1},       {"UDP(17)", "", 2, 2},
    {"TCP(6) & UDP(17)", "", 0, 0}, {"GRE(47)", "47", 3, 4}, {"ESP(50)", "50", 3, 5},
    {"SCTP(132)", "132", 3, 6}, {"User-defined", nullptr, 3, 3},
};
constexpr const char *kUserDefined = "User-defined";

int server(int set, void *v, int *p, unsigned base, const lan::Form &f, const lan::Writes &w = kServerTail) {
  return lan::column(kServers, set, v, p, base, f, w);
}
int computer(int set, void *v, int *p, unsigned base, const lan::Form &f, const lan::Writes &w = kComputerTail) {
  return lan::column(kComputers, set, v, p, base, f, w);
}

}  // namespace

TR_EXPORT int devorvo_vs_Member(int set, void *v, int *) { return lan::member(kServers, set, v); }

TR_EXPORT int devorvo_vs_VirtualServerEn(int set, void *v, int *) {
  return lan::single(set, v, kServersOn, lan::integer(), {{kServerApply}});
}

// The item holds the inverse: 0 means the virtual computers are on.
TR_EXPORT int devorvo_vs_VirtualComputerEn(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kComputersOff, code::kValue) == 0 ? 1 : 0);
    return tr::kOk;
  }
  s.put_int(kComputersOff, kit::val::get_int(v) == 0 ? 1 : 0, code::kRaw);
  s.apply(kServerApply, code::kRaw);
  return tr::kOk;
}

// An unknown type text stores a single port.
TR_EXPORT int devorvo_vs_PublicPortType(int set, void *v, int *p) {
  auto n = lan::take_row(kServers, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kPublicPortType, *n);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kPortTypes, s.get_int(csid, code::kValue), "Single Port"));
    return tr::kOk;
  }
  int type = kit::enum_code(kPortTypes, kit::val::text(v)).value_or(kSinglePort);
  lan::row_set(s, kServers, *n, kServerTail, [&] { s.put_int(csid, type, code::kRaw); });
  return tr::kOk;
}

TR_EXPORT int devorvo_vs_PublicPort(int set, void *v, int *p) { return server(set, v, p, kPublicPort, lan::text(kPortField)); }
TR_EXPORT int devorvo_vs_PrivatePort(int set, void *v, int *p) { return server(set, v, p, kPrivatePort, lan::text(kPortField)); }
TR_EXPORT int devorvo_vs_UserdefinedProt(int set, void *v, int *p) {
  return server(set, v, p, kProtocolNumber, lan::text(kUserProtocolField));
}
TR_EXPORT int devorvo_vs_ServerIP(int set, void *v, int *p) { return server(set, v, p, kServerIp, lan::kDotted); }
TR_EXPORT int devorvo_vs_TimeSchedule(int set, void *v, int *p) {
  return server(set, v, p, kSchedule, lan::integer(code::kValue), {Mark::kFirst, {{kServerApply, 1, code::kValue}}});
}
TR_EXPORT int devorvo_vs_RuleEnable(int set, void *v, int *p) {
  return server(set, v, p, kRuleEnable, lan::integer(), {Mark::kFirst, {{kServerApply, 1, code::kValue}}});
}

// A service label stores its port text in the public-port column; any other
// text is stored as a port text itself. A get answers the label of the
// stored port text.
TR_EXPORT int devorvo_vs_WellknownSerPort(int set, void *v, int *p) {
  auto n = lan::take_row(kServers, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kPublicPort, *n);
  char field[kServiceField] = {};
  if (!set) {
    s.get_text(csid, field, sizeof field, code::kText);
    const char *answer = lan::kSelectOne;
    for (const auto &r : kServices)
      if (std::string_view(field) == r.port) {
        answer = r.label;
        break;
      }
    kit::val::put_text(v, answer);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  const char *port = field;
  for (const auto &r : kServices)
    if (std::string_view(field) == r.label) {
      port = r.port;
      break;
    }
  lan::row_set(s, kServers, *n, kServerTail, [&] { s.put_text(csid, port, code::kText); });
  return tr::kOk;
}

// "ALL" or "WAN-1" to "WAN-5"; any other text is refused. No instance mark.
TR_EXPORT int devorvo_vs_WANInterface(int set, void *v, int *p) {
  auto n = lan::take_row(kServers, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kWanInterface, *n);
  if (!set) {
    int wan = s.get_int(csid, code::kValue);
    if (wan == kAllWans) kit::val::put_text(v, "ALL");
    else kit::val::put_textf(v, "WAN-%d", wan);
    return tr::kOk;
  }
  auto wan = kit::enum_code(kWans, kit::cut(kit::val::text(v), kWanField));
  if (!wan) return tr::kBadValue;
  lan::row_set(s, kServers, *n, {Mark::kNone, {{kServerApply}}}, [&] { s.put_int(csid, *wan, code::kRaw); });
  return tr::kOk;
}

// A label stores its protocol number text (not "User-defined"), class and
// code; every text then writes the mark and the flag.
TR_EXPORT int devorvo_vs_PortMappingProtocol(int set, void *v, int *p) {
  auto n = lan::take_row(kServers, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned number = lan::at(kProtocolNumber, *n), klass = lan::at(kProtocolClass, *n), pcode = lan::at(kProtocolCode, *n);
  if (!set) {
    int c = s.get_int(klass, code::kValue), k = s.get_int(pcode, code::kValue);
    char text[kProtocolField] = {};
    s.get_text(number, text, sizeof text, code::kText);
    const char *answer = kUserDefined;
    for (const auto &r : kProtocols) {
      if (!r.number || r.klass != c || r.code != k) continue;
      if (*r.number && std::string_view(text) != r.number) continue;
      answer = r.label;
      break;
    }
    kit::val::put_text(v, answer);
    return tr::kOk;
  }
  auto label = kit::cut(kit::val::text(v), kProtocolField);
  const Protocol *row = nullptr;
  for (const auto &r : kProtocols)
    if (label == r.label) {
      row = &r;
      break;
    }
  lan::row_set(s, kServers, *n, kServerTail, [&] {
    if (!row) return;
    if (row->number) s.put_text(number, row->number, code::kText);
    s.put_int(klass, row->klass, code::kRaw);
    s.put_int(pcode, row->code, code::kRaw);
  });
  return tr::kOk;
}

TR_EXPORT int devorvo_vs_GlobalIP(int set, void *v, int *p) { return computer(set, v, p, kGlobalIp, lan::kDotted); }
TR_EXPORT int devorvo_vs_LocalIP(int set, void *v, int *p) { return computer(set, v, p, kLocalIp, lan::kDotted); }
TR_EXPORT int devorvo_vs_vc_en(int set, void *v, int *p) {
  return computer(set, v, p, kComputerEnable, lan::integer(), {Mark::kFirst, {{kComputerApply}}});
}
