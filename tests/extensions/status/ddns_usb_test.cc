// DDNS status with and without the client's status files, the provider
// codes, the USB device selection (a count above 16 too) and the answers.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;
// Checks the DDNS and USB status answers against seeded items and files. The DDNS handlers cut
// their answers out of the client's files in /tmp and leave results under /etc/Tessarine, while
// host name and provider come from items. For USB, search_usb_num first turns the device count and
// the port items into one port number, and the other answers then read the items of that port, so
// the count and ports have to be seeded before any of them.
class DdnsUsb : public Status {};

TEST_F(DdnsUsb, StatusFiles) {
  write_file("/tmp/ddns_status", "updated 203.0.113.7\n");
  write_file("/tmp/ddns_last_update_time", "Tue Apr 23 10:11:12 2013\nold\n");
  // One status line serves two answers: its second word is the address and its first the update
  // result, each ending in a newline. The time answer takes just the first line of its own file.
  EXPECT_EQ(text(devorvo_ddns_EffectiveIP), "203.0.113.7\n");
  EXPECT_EQ(read_file("/etc/Tessarine/trEffectiveIP"), "203.0.113.7\n");  // left in place
  EXPECT_EQ(text(devorvo_ddns_LUStatus), "updated\n");
  EXPECT_EQ(text(devorvo_ddns_LUTime), "Tue Apr 23 10:11:12 2013\n");
  // A set runs the command too and is refused.
  write_file("/tmp/ddns_status", "failed 198.51.100.2\n");
  expect_refused_set(devorvo_ddns_LUStatus);
  // The file went from updated to failed although the set was refused, which proves that the
  // command ran.
  EXPECT_EQ(read_file("/etc/Tessarine/LUStatus"), "failed\n");
  expect_refused_set(devorvo_ddns_EffectiveIP);
  expect_refused_set(devorvo_ddns_LUTime);
}

TEST_F(DdnsUsb, NoStatusFiles) {
  EXPECT_EQ(text(devorvo_ddns_EffectiveIP), "");
  EXPECT_EQ(text(devorvo_ddns_LUStatus), "");
  EXPECT_EQ(text(devorvo_ddns_LUTime), "");
}

TEST_F(DdnsUsb, HostNameAndProvider) {
  EXPECT_EQ(text(devorvo_ddns_HostName), "");
  seed_text(0x90003, "router.example.net");
  EXPECT_EQ(text(devorvo_ddns_HostName), "router.example.net");
  expect_refused_set(devorvo_ddns_HostName);

  // The code is a letter stored as an integer, so 'D' is seeded as 68. The codes 82 and 0 have no
  // label and leave the buffer as it was.
  const struct {
    int code;
    const char *want;
  } providers[] = {{'D', "DynDNS.org(Dynamic)"}, {'C', "DynDNS.org(Custom)"}, {'N', "No-IP.com"},
                   {'T', "TZO.com"},            {'H', "DHS.org"},           {82, "untouched"},
                   {0, "untouched"}};
  for (const auto &p : providers) {
    seed_int(0x90002, p.code);
    EXPECT_EQ(text(devorvo_ddns_Provider), p.want) << p.code;
    // The configuration handler exchanges the same labels.
    if (std::string(p.want) != "untouched") {
      // This handler differs from devorvo_ddns_Provider only in the case of its name.
      EXPECT_EQ(text(devorvo_DDNS_Provider), p.want);
    }
  }
  expect_refused_set(devorvo_ddns_Provider);
}

TEST_F(DdnsUsb, DeviceSelection) {
  // 6, 7 and 9 are passed over. The ports 6, 5, 1 give 5, so the answer is not simply the smallest
  // number, and 0 means that no port was found.
  const struct {
    std::vector<int> ports;  // device count and port items
    int count;
    int want;
  } cases[] = {
      {{}, 0, 0},          {{7, 3}, 2, 3},     {{6, 5, 1}, 3, 5}, {{-1, 0}, 2, 0},
      {{9, 9, 2}, 2, 0},   // the third port lies past the count
      {{}, -4, 0},
  };
  for (const auto &c : cases) {
    // Filling the items with 9, which is not selected, keeps ports of an earlier case from leaking
    // into this one.
    for (unsigned i = 0; i < 20; ++i) seed_int(0x801f1040 + i, 9);
    seed_int(0x801f1000, c.count);
    for (std::size_t i = 0; i < c.ports.size(); ++i) seed_int(0x801f1040 + static_cast<unsigned>(i), c.ports[i]);
    EXPECT_EQ(search_usb_num(), c.want) << c.count;
  }
  // A count above 16 reads the sixteen port items and no further.
  for (unsigned i = 0; i < 20; ++i) seed_int(0x801f1040 + i, i == 17 ? 2 : 9);
  // The port items end at 0x801f104f. The 2 at index 17 lies beyond them and must not be answered.
  seed_int(0x801f1000, 40);
  clear_journal();
  EXPECT_EQ(search_usb_num(), 0);
  for (const auto &op : journal()) EXPECT_LE(op.csid, 0x801f104fu) << std::hex << op.csid;
  // Index 15 is the last of the sixteen and still counts.
  seed_int(0x801f104f, 4);
  EXPECT_EQ(search_usb_num(), 4);
}

TEST_F(DdnsUsb, UsbAnswers) {
  seed_int(0x801f1000, 2);
  // 7 is passed over and 3 chosen, so the items below are those of port 3, such as 0x801f1032,
  // which is 0x801f102f plus 3.
  seed_int(0x801f1040, 7);
  seed_int(0x801f1041, 3);
  seed_text(0x801f1032, "SanDisk Cruzer");
  seed_text(0x801f0803, "1.2G");
  seed_text(0x801f0503, "7.4G");
  seed_text(0x801f0603, "vfat");
  seed_int(0x801f0e03, 1);
  EXPECT_EQ(text(devorvo_USB_DevSelect), "Storage3");
  EXPECT_EQ(text(devorvo_USB_DDescription), "SanDisk Cruzer");
  EXPECT_EQ(text(devorvo_USB_Usage), "1.2G/7.4G");
  EXPECT_EQ(text(devorvo_USB_FileSystem), "vfat");
  EXPECT_EQ(text(devorvo_USB_Status), "Ready");
  // The stored text must match in full: 2.00 is known, 2.0 is not.
  for (const auto &[stored, want] : {std::pair{"1.10", "USB 1.1"}, {"2.00", "USB 2.0"}, {"3.00", "USB 3.0"},
                                     {"2.0", "N/A"}, {"", "N/A"}}) {
    seed_text(0x801f1052, stored);
    EXPECT_EQ(text(devorvo_USB_Speed), want) << stored;
  }
  // Being nonzero is not enough, since 2 is not ready either.
  for (int ready : {0, 2}) {
    seed_int(0x801f0e03, ready);
    EXPECT_EQ(text(devorvo_USB_Status), "Not Ready");
  }
  for (tr_param_fn fn : {devorvo_USB_DevSelect, devorvo_USB_DDescription, devorvo_USB_Usage, devorvo_USB_FileSystem,
                         devorvo_USB_Speed, devorvo_USB_Status})
    expect_refused_set(fn);
}

TEST_F(DdnsUsb, NoDeviceUsesPortZero) {
  // Port 0 reads the item just below that of port 1.
  seed_text(0x801f102f, "below port 1");
  seed_int(0x801f0e00, 1);
  clear_journal();
  EXPECT_EQ(text(devorvo_USB_DevSelect), "Storage0");
  EXPECT_EQ(text(devorvo_USB_DDescription), "below port 1");
  EXPECT_EQ(text(devorvo_USB_Status), "Ready");
  // Both sizes are empty here, so only the slash between them remains.
  EXPECT_EQ(text(devorvo_USB_Usage), "/");
}

}  // namespace
