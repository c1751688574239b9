/*
 * Checks that the intrusion-defence, firewall and SSH settings are plain integer items: a set
 * stores the value and then raises one or two flags, and a get returns it. One table gives each
 * handler its item and its flags in order, and a single test walks it against the journal. A
 * second test sets the SSH port and reads it through the SFTP handler, which works because both
 * use one item.
 */
#include <string>
#include <vector>

#include "admin_services_test.h"
#include "tr069/exports.h"

namespace {

using namespace admin_test;

constexpr std::uint32_t kRules = 0x80150021, kDefence = 0x80150020, kFirewall = 0x80150002, kServices = 0x80150022;
// Must stay above kSettings: objects in one source file are initialised in order of definition,
// and the table copies this list into its rows. The order of the two flags matters too, 0x80150021
// before 0x80150020.
const std::vector<std::uint32_t> kDefenceFlags{kRules, kDefence};

struct Setting {
  Handler h;
  std::uint32_t item;
  std::vector<std::uint32_t> flags;  // in order
};
// Items are spelled out because the numbers have gaps, such as 0x150602 followed by 0x150604. The
// last five rows raise a single flag instead of the defence pair.
const Setting kSettings[] = {
    {SERVICES_HANDLER(devorvo_IPS_En), 0x150600, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_SYNFloodDefense_En), 0x150601, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_SYNFloodDefense), 0x150602, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_ICMPFloodDefense_En), 0x150604, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_ICMPFloodDefense), 0x150605, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_UDPFloodDefense_En), 0x150607, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_UDPFloodDefense), 0x150608, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_PortScanDetection_En), 0x15060A, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_PortScanDetection), 0x15060B, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockSmurf_En), 0x15060C, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockLandAttack_En), 0x15060E, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockFraggleAttack_En), 0x15060F, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockPingofDeath_En), 0x150612, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockICMPFragment_En), 0x150613, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockSYNFragment_En), 0x150614, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockTraceroute_En), 0x150615, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockTearDrop_En), 0x150616, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockTCPFlagScan_En), 0x150617, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_BlockIPSpoof_En), 0x150618, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_ARPpoofingDefence_En), 0x150619, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_ARPpoofingDefence), 0x15061A, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_LogAlert_En), 0x150620, kDefenceFlags},
    {SERVICES_HANDLER(devorvo_SPI_En), 0x150006, {kFirewall}},
    {SERVICES_HANDLER(devorvo_DiscardPINGfromWAN_En), 0x150005, {kFirewall}},
    {SERVICES_HANDLER(devorvo_StealthMode_En), 0x15000E, {kFirewall}},
    {SERVICES_HANDLER(devorvo_SSHServicePort_en), 0x10078, {kServices}},
    {SERVICES_HANDLER(devorvo_SSHServicePort), 0x10079, {kServices}},
};

using IntrusionDefence = AdminDevice;

// Values are stored unchanged with code 0, then the flags in order; a get
// reads the item with code 1 and writes nothing.
TEST_F(IntrusionDefence, EverySettingStoresItsValueThenItsFlags) {
  for (const auto &s : kSettings) {
    // Values outside any sensible range show that nothing is clamped, even for the switches. 65536
    // would come back as 0 if it were cut to 16 bits.
    for (int value : {0, -3, 65536, 5}) {
      SCOPED_TRACE(std::string(s.h.name) + " " + std::to_string(value));
      clear_journal();
      EXPECT_EQ(set_int(s.h.fn, value), 0);
      std::vector<Write> want{w0(s.item, value)};
      for (auto f : s.flags) want.push_back(flag(f));
      EXPECT_EQ(written(), want);

      // Clearing again separates the get from the set, so that the journal must hold exactly one
      // read and no write.
      clear_journal();
      auto a = get(s.h.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, value);
      EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 4, 1}}));
      EXPECT_TRUE(written().empty());
    }
  }
}

// The SSH port is the item the FTP server's SFTP port handlers keep.
TEST_F(IntrusionDefence, SshPortIsTheSftpPort) {
  EXPECT_EQ(set_int(devorvo_SSHServicePort, 22), 0);
  // The value goes in through one handler and out through the other, so this fails if either moves
  // to its own item.
  EXPECT_EQ(get(devorvo_Adm_FTP_SFTPPort).value, 22);
}

}  // namespace
