// Call-end reason texts of the cellular modem, by reason code and by
// verbose reason type and code. Slots without a text stay empty.
#include "core/reason_tables.h"

#include <cstring>

#include "tr069/tr069.h"

// Indexed directly by the call-end code: 1508 slots cover codes 0 to 1507, each with room for 59
// characters and the NUL. Static storage starts as zero bytes, so a code without a text, and any
// code before load_error_code has run, reads as the empty string.
TR_DATA char err_reason[1508][60];
// The verbose tables carry the reason type as their suffix: 1, 2, 3, 6, 7 and 8. Each is only as
// long as its own highest code plus one, so the last index is 139 here but 17 in
// verbose_err_reason8. A reader must check the code against the table it has picked. Slots hold 64
// characters and the NUL.
TR_DATA char verbose_err_reason1[140][65];
TR_DATA char verbose_err_reason2[224][65];
TR_DATA char verbose_err_reason3[2507][65];
TR_DATA char verbose_err_reason6[113][65];
TR_DATA char verbose_err_reason7[33][65];
TR_DATA char verbose_err_reason8[18][65];

namespace {

// One filled slot of a table. The lists below name only the codes that have a text, so the wide
// gaps between code ranges cost no source lines; fill spreads the entries over the full table.
struct Text {
  // Used as the slot index as it stands, with no offset; it must be above 0 and below the table's
  // slot count.
  int code;
  const char *text;
};

// Codes come in blocks: 1 to 11, 500 to 515, 1000 to 1036 and 1500 to 1507, which makes 72 texts
// for 1508 slots. The list is constexpr so that the static_asserts below can read it. The longest
// text, for code 1034, has 58 characters, one short of the limit. A code above 1507 needs a longer
// table first.
constexpr Text k_err_reason[] = {
    {1, "Reason unspecified"},
    {2, "Client ended the call"},
    {3, "Phone has no service"},
    {4, "Call ended abnormally"},
    {5, "Received release from BS(No reason gives)"},
    {6, "Access attempt already in process."},
    {7, "Access failure"},
    {8, "Call rejected because of redirection ot handoff"},
    {9, "Call failed because close is in progress"},
    {10, "Authentication failed"},
    {11, "Call ended because of an internal error"},
    {500, "CDMA-locked"},
    {501, "Received intercept from the BS"},
    {502, "Received reorder from the BS"},
    {503, "Received release from the BS"},
    {504, "Received incoming call from the BS"},
    {505, "Received alert stop from the BS"},
    {506, "Received end activation"},
    {507, "Maximum access probes transmitted"},
    {508, "Concurrent service is not supported"},
    {509, "No response received from the BS"},
    {510, "Call Rejected by the BS"},
    {511, "Concurrent services requested were not compatible"},
    {512, "Already in TC"},
    {513, "CM is ending a GPS call in favor of a user call"},
    {514, "CM is ending an SMS call in favor of a user call"},
    {515, "Phone has no service"},
    {1000, "Call origination request failed"},
    {1001, "Client rejected the incoming call"},
    {1002, "Phone has no service"},
    {1003, "Network end the call"},
    {1004, "LLC ot SNDCP failure"},
    {1005, "Insufficient resources"},
    {1006, "Service option temporarily out of order"},
    {1007, "NSAPI already used"},
    {1008, "Regular PDP context deactivation"},
    {1009, "Network failure"},
    {1010, "Reactivation requested"},
    {1011, "Protocol unspecified error"},
    {1012, "Operator-determined barring"},
    {1013, "Unknown or missing access point name"},
    {1014, "Unknown PDP address or PDP type"},
    {1015, "Activation rejected by GGSN"},
    {1016, "Activation rejected"},
    {1017, "Service option not supported"},
    {1018, "Request service option not subscribed"},
    {1019, "QoS not accepted"},
    {1020, "Semantic error in the TFT opeartion"},
    {1021, "Syntactical error in the TFT operation"},
    {1022, "Unknow PDP context"},
    {1023, "Sematic error in packet filter"},
    {1024, "Syntactical error in packet filter"},
    {1025, "PDP context without TFT already activated"},
    {1026, "Invalid transation identifier value"},
    {1027, "Semantically incorrect message"},
    {1028, "Invalid mandatory information"},
    {1029, "Message type nonexistent or not implemented"},
    {1030, "Message not compatible with state"},
    {1031, "Information element nonexistent or not implemented"},
    {1032, "Conditional IE error"},
    {1033, "Message not compatible with protocol state"},
    {1034, "APN restriction valuse incompatible with active PDPcontext"},
    {1035, "No GPRS context present"},
    {1036, "Requested feature not supported"},
    {1500, "Deny code is general or network busy"},
    {1501, "Deny code is billing or authentication failure"},
    {1502, "Change HDR due to redirection or PRL not preferred"},
    {1503, "Exit HDR due to redirection or PRL not preferred"},
    {1504, "No HDR session"},
    {1505, "CM is endig an HDR call origination in favor of GPS fix"},
    {1506, "HDR connection setup timeout "},
    {1507, "HDR released by CM"},
};

// Codes 64 to 106 carry the FA texts and 128 to 139 the HA texts, with gaps such as 76 to 78 and
// 135 that stay empty. The longest texts, for codes 75 and 138, have 63 characters, so with the
// NUL they take 64 of the 65 bytes.
constexpr Text k_verbose_err_reason1[] = {
    {64, "MIP FA error - Unspecificied reason"},
    {65, "MIP FA error - Administratovely prohibited"},
    {66, "MIP FA error - Insufficient resources"},
    {67, "MIP FA error - Mobile node authentication failure"},
    {68, "MIP FA error - HA authentication failure"},
    {69, "MIP FA error - Requested lifetime too long"},
    {70, "MIP FA error - Malformed request"},
    {71, "MIP FA error - Malformed reply"},
    {72, "MIP FA error - Encapsulation unavailable"},
    {73, "MIP FA error - VJHC unavailable"},
    {74, "MIP FA error - Reserve tunnel unavailable"},
    {75, "MIP FA error - Reserve tunnel is mandatory and T bit is not set"},
    {79, "MIP FA error - Delivery style not supported"},
    {97, "MIP FA error - Missing NAI"},
    {98, "MIP FA error - Missing HA"},
    {99, "MIP FA error - Missing home address"},
    {104, "MIP FA error - Unknown challenge"},
    {105, "MIP FA error - Missing challenge"},
    {106, "MIP FA error - Stale challenge"},
    {128, "MIP HA error - Unspecified reason"},
    {129, "MIP HA error - Administratively prohibited"},
    {130, "MIP HA error - Insufficient resources"},
    {131, "MIP HA error - Mobile node authentication failed"},
    {132, "MIP HA error - FA authentication failure"},
    {133, "MIP HA error - Registration ID mismatch"},
    {134, "MIP HA error - Malformed request"},
    {136, "MIP HA error - Unknown HA address"},
    {137, "MIP HA error - Reserve tunnel unavailable"},
    {138, "MIP HA error - Reserve tunnel is mandatory and T bit is not set"},
    {139, "MIP HA error - Encapsulation unavailable"},
};

// The codes run from 201 to 223 without a gap, yet the table still starts at 0: slots 0 to 200 are
// there only so that the code can be the index.
constexpr Text k_verbose_err_reason2[] = {
    {201, "Internal error"},
    {202, "Call ended"},
    {203, "Internal unknown cause"},
    {204, "Unknown cause"},
    {205, "Close in progress"},
    {206, "NW initiated termination"},
    {207, "APP preempted"},
    {208, "PDN IPv4 call disallowed"},
    {209, "PDN IPv4 call throttled"},
    {210, "PDN IPv6 call disallowed"},
    {211, "PDN IPv6 call throttled"},
    {212, "Modem restart"},
    {213, "PDP PPP not supported"},
    {214, "Unpreferred rat"},
    {215, "phys link close in progress"},
    {216, "APN pending handover"},
    {217, "Profile bearer incompatible"},
    {218, "MMGSDI card evt"},
    {219, "Low power mode or power down"},
    {220, "APN disabled"},
    {221, "MPIT expired"},
    {222, "IPv6 address transfer failed"},
    {223, "Trat swap failed"},
};

// Many codes also occur in k_err_reason with another text: 1000 is "Configuration failed" here and
// "Call origination request failed" there. A code therefore means nothing without its table. The
// highest code, 2506, sets the table's 2507 slots, of which 66 are filled.
constexpr Text k_verbose_err_reason3[] = {
    {500, "CDMS lock"},
    {501, "Intercept"},
    {502, "reorder"},
    {503, "Rel rejected"},
    {504, "Incoming call"},
    {505, "Alert stop"},
    {506, "Activation"},
    {507, "Max access probe"},
    {508, "CCS not supported"},
    {509, "No response from BS"},
    {510, "Rejected by BS"},
    {511, "Incompatible"},
    {512, "Already in TC"},
    {513, "User call origination during GPS"},
    {514, "User call origination during SMS"},
    {515, "No CDMA srv"},
    {516, "MC abort"},
    {517, "PSIST NG"},
    {518, "UIM not present"},
    {519, "Retry order"},
    {520, "Access block"},
    {521, "Access block all"},
    {522, "IS707B max access"},
    {523, "Thermal emergency"},
    {524, "Call origination throttled"},
    {1000, "Configuration failed"},
    {1001, "Incoming reject"},
    {1002, "No GW service"},
    {1003, "No GPRS context"},
    {1004, "Illegle MS"},
    {1005, "Illegal ME"},
    {1006, "GPRS services and non-GPRS services not allowed"},
    {1007, "GPRS services not allowed"},
    {1008, "MS identity cannot be derived by the network"},
    {1009, "Implicitly detached"},
    {1010, "PLMN not allowed"},
    {1011, "LA not allowed"},
    {1012, "GPRS service not allowed"},
    {1013, "PDP duplicate"},
    {1014, "UE rat change"},
    {1015, "Congestion"},
    {1016, "No PDP context activated"},
    {1017, "Access class rejected"},
    {1500, "Deny code is general or network busy"},
    {1501, "Deny code is billing or authentication failure"},
    {1502, "HDR Change"},
    {1503, "Exit HDR"},
    {1504, "HDR no session"},
    {1505, "HDR origination during FPS fix"},
    {1506, "HDR CS timeout"},
    {1507, "HDR release by CM"},
    {1510, "No hybird HDR service"},
    {2000, "Client end"},
    {2001, "No service"},
    {2002, "FADE"},
    {2003, "Rel normal"},
    {2004, "Access in progressing"},
    {2005, "Access failure"},
    {2006, "Redirection or handoff"},
    {2500, "Offline"},
    {2501, "Emergency mode"},
    {2502, "Phone in use"},
    {2503, "Invalid mode"},
    {2504, "Invalid SIM state"},
    {2505, "No colloc HDR"},
    {2506, "Call control rejected"},
};

// Code 8 stands alone below the run from 25 to 46; the highest, 112, fills the last slot of the
// table.
constexpr Text k_verbose_err_reason6[] = {
    {8, "Operator Determined Barring"},
    {25, "LLC SNDCP failure"},
    {26, "Insufficient resources"},
    {27, "Missing or unknown APN"},
    {28, "Unknown PDN type"},
    {29, "User authentication failed"},
    {30, "Request rejected by serving Gwor PDN GW"},
    {31, "Request rejected"},
    {32, "Service option not supported"},
    {33, "Request service option not subscribed"},
    {34, "Service option temporarily out of order"},
    {35, "PTI already in use"},
    {36, "Regular deactivation"},
    {37, "EPS QoS not accepted"},
    {38, "Network failure"},
    {39, "Reactivation requested"},
    {40, "Not supported feature"},
    {41, "Semantic error in the TFT opeartion"},
    {42, "Syntactical error in the TFT opeartion"},
    {43, "Invalid EPS bearer identity"},
    {44, "Semantic error in the packet filter"},
    {45, "Syntactical error in the packet filter"},
    {46, "PDP without actived TFT"},
    {50, "PDN type IPv4 only allowed"},
    {51, "PDNtype IPv6 only allowed"},
    {52, "Single address bearers only allowed"},
    {53, "ESM information not received"},
    {54, "PDN connection does not exist"},
    {55, "Collision with network initialed request"},
    {81, "Invalid transaction id"},
    {95, "Semantically incorrect message"},
    {96, "Invalid mandatory information"},
    {97, "Messages type ono-existent or not implemented"},
    {98, "Message type not compatible"},
    {99, "Information element non-exist or not implemented"},
    {100, "Conditional IE error"},
    {101, "Message not compatible "},
    {111, "Protocol error"},
    {112, "APNtype conflict"},
};

// Five texts in 33 slots: 4 to 30 stay empty, so a reader must expect an empty string for a code
// that is within range.
constexpr Text k_verbose_err_reason7[] = {
    {1, "Timeout"},
    {2, "Authentication failed"},
    {3, "Mismatch option"},
    {31, "PAP failure"},
    {32, "Chap failure"},
};

// Code 3 has no entry, so slot 3 stays empty between the texts of 2 and 4.
constexpr Text k_verbose_err_reason8[] = {
    {1, "Limited to V4"},
    {2, "Limited to V6"},
    {4, "VSNCP timeout"},
    {5, "VSNCP failure"},
    {6, "VSNCP 3GPP2 general error"},
    {7, "VSNCP 3GPP2 unauth APN"},
    {8, "VSNCP 3GPP2 PDNlimit exceed"},
    {9, "VSNCP 3GPP2 no PDN GW"},
    {10, "VSNCP 3GPP2 PDN GW unreach"},
    {11, "VSNCP 3GPP2 PDN GW Rejected"},
    {12, "VSNCP 3GPP2 insufficient parameter"},
    {13, "VNSCP 3GPP2 resource unavailable"},
    {14, "VSNCP 3GPP2 administratively prohibit"},
    {15, "VSNCP 3GPP2 PDN ID in use"},
    {16, "VSNCP 3GPP2 subscribed limitation"},
    {17, "PDNexists for this APN"},
};

// Counts the characters before the NUL, as strlen does, but is constexpr, which the static_asserts
// need and the standard does not promise for std::strlen. "Timeout" gives 7. The pointer must not
// be null.
constexpr std::size_t length(const char *s) {
  std::size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Every code lies inside its table and every text fits its slot.
template <std::size_t N>
constexpr bool fits(const Text (&texts)[N], int slots, std::size_t width) {
  // A text as long as the slot is refused, because its NUL needs a byte too: at width 60, 59
  // characters pass and 60 do not. Code 0 is refused as well, which keeps slot 0 of every table
  // empty. Two entries with the same code are not noticed here; in fill the later one would win.
  for (const Text &t : texts)
    if (t.code <= 0 || t.code >= slots || length(t.text) >= width) return false;
  return true;
}

template <std::size_t Slots, std::size_t Width, std::size_t N>
void fill(char (&table)[Slots][Width], const Text (&texts)[N]) {
  // Copies the text and its NUL, so "Timeout" writes 8 bytes at the start of slot 1 and leaves the
  // rest of the slot alone. There is no bounds check at run time: the asserts below have already
  // proved each code and length at compile time, so any new list passed to fill needs an assert of
  // its own.
  for (const Text &t : texts) std::memcpy(table[t.code], t.text, length(t.text) + 1);
}

}  // namespace

// The sizes are repeated as literals and are not taken from the arrays, so a table whose size
// changes above must have its line here changed with it. A text added with a code past the end,
// such as 1508 in this list, then stops the build.
static_assert(fits(k_err_reason, 1508, 60));
static_assert(fits(k_verbose_err_reason1, 140, 65));
static_assert(fits(k_verbose_err_reason2, 224, 65));
// The slot count is the highest code plus one, 2506 + 1; the other tables follow the same rule.
static_assert(fits(k_verbose_err_reason3, 2507, 65));
static_assert(fits(k_verbose_err_reason6, 113, 65));
static_assert(fits(k_verbose_err_reason7, 33, 65));
static_assert(fits(k_verbose_err_reason8, 18, 65));

// Fills all seven tables, and has to run before a reader can find any text. The order of the calls
// does not matter, since each touches only its own table. Running it again writes the same bytes
// to the same slots. It overwrites listed codes only, so anything other code has put into an
// unlisted slot stays.
TR_EXPORT void load_error_code() {
  fill(err_reason, k_err_reason);
  // Each table must be paired with the list of the same suffix: the template accepts any list for
  // any table, so a swapped pair would compile and could write past a shorter table.
  fill(verbose_err_reason1, k_verbose_err_reason1);
  fill(verbose_err_reason2, k_verbose_err_reason2);
  fill(verbose_err_reason3, k_verbose_err_reason3);
  fill(verbose_err_reason6, k_verbose_err_reason6);
  fill(verbose_err_reason7, k_verbose_err_reason7);
  fill(verbose_err_reason8, k_verbose_err_reason8);
}
