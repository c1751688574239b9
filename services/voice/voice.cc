// The voice-service frame, the voice line list over the instance registry,
// and the voice capabilities with the codec table.
#include "services/voice/voice.h"

#include <cstdio>
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/rows.h"
#include "base/stubs.h"
#include "base/value.h"
#include "core/registry.h"

extern "C" {
// Carries a voice parameter between the caller's value and its store item, and answers for the
// codec table, the line list and the capabilities. A handler passes its setting to handle(), which
// reads the item on a get, or on a set checks the value, stores it and then raises the apply flag.
// The flag's value normally comes from this variable, read at the moment of the write.
TR_DATA int altered = 1;
}

namespace voice {

namespace {

// The position gives the instance number and the id is what gets stored, and the two differ:
// instance 4 is G.726 with id 6. The codec priority items hold these ids, so changing one breaks
// the match with stored priorities.
constexpr Codec kCodecs[] = {{0, "G.711MuLaw"}, {1, "G.711ALaw"}, {2, "G.729"}, {6, "G.726"}};

// Comparing as unsigned also rejects negatives: with a range of 300 to 1000, -1 becomes 4294967295
// and fails the upper bound.
bool accepted(const Setting &s, int v) {
  auto u = static_cast<unsigned>(v);
  switch (s.kind) {
    case Kind::kSwitch:
    case Kind::kRange:
      return s.lo <= u && u <= s.hi;
    default:
      return true;
  }
}

}  // namespace

void raise_altered(const kit::Store &s, int code) { s.put_int(kApply, altered, code); }

// The item is a parameter of its own so that table rows can share one setting, as the phone book
// does with a setting whose csid is 0.
int handle(const Setting &st, int set, void *v, unsigned csid) {
  // A secret is never read back.
  if (!set && st.kind == Kind::kSecret) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  kit::OwnStore s;
  bool text = st.kind == Kind::kText || st.kind == Kind::kSecret;
  if (!set) {
    if (text) {
      char buf[tr::kTextLimit];
      s.get_text(csid, buf, st.size, st.codes.read);
      kit::val::put_text(v, buf);
    } else {
      int x = s.get_int(csid, st.codes.read, 0);
      // The fallback changes only the answer, not the item: with a fallback of 5060, a stored 0
      // reads as 5060 and stays 0 in the store.
      kit::val::put_int(v, x == 0 && st.fallback ? st.fallback : x);
    }
    return tr::kOk;
  }
  if (text) {
    char buf[tr::kTextLimit];
    // The field size counts the terminator, and it must not exceed kTextLimit, the size of the
    // buffer.
    kit::copy_field(buf, static_cast<std::size_t>(st.size), kit::val::text(v));
    s.put_text(csid, buf, st.codes.write);
    if (st.also != kNoItem) s.put_text(st.also, buf, st.codes.write);
  } else {
    int x = kit::val::get_int(v);
    // Refusing before the write leaves both the item and the apply flag untouched.
    if (!accepted(st, x)) return tr::kBadValue;
    s.put_int(csid, x, st.codes.write);
  }
  // Comes after the item writes, so the flag is never raised ahead of the new value. It is raised
  // even when the value equals the old one.
  if (st.apply == Apply::kFixedOne) s.apply(kApply, tr::code::kRaw);
  else raise_altered(s);
  return tr::kOk;
}

// For 0x280010 and 2 the quoted argument is 0x00280010 2. The apply flag is not raised here; a
// caller that needs it does so afterwards.
void store_tool(unsigned csid, int value) { kit::shf("wrtibrax \"0x%08x %d\"", csid, value); }

// Instances count from 1, so 0, negatives and 5 give nullopt, which the handlers turn into a
// failure.
std::optional<Codec> codec(int instance) {
  if (instance < 1 || instance > static_cast<int>(std::size(kCodecs))) return std::nullopt;
  return kCodecs[instance - 1];
}

}  // namespace voice

namespace {

constexpr const char *kLineKey = "F";
constexpr unsigned kProfileCount = 0x280160;
constexpr unsigned kRegion = 0x2f0003;
constexpr kit::EnumRow kRegions[] = {{"US", 0}, {"NZ", 1}};

}  // namespace

// The voice lines are the registry's instances under the key of the flow
// table, listed as that table's own list does: the registry file is made
// sure of first, then only read.
TR_EXPORT int get_Line_instance(unsigned *list, int *) {
  if (list == nullptr || core::init_obj_conf() != 0) return tr::kFail;
  return core::get_instance_list(kLineKey, list) == 0 ? tr::kOk : tr::kFail;
}

TR_EXPORT int dev_VoiceService_VoiceProfileNumberOfEntries(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::OwnStore s;
  kit::val::put_int(v, s.get_int(kProfileCount, tr::code::kValue, 0));
  return tr::kOk;
}

// A region code without a name leaves the value as it was.
TR_EXPORT int dev_VoiceCap_Regions(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::OwnStore s;
  // The null default marks an unknown code: a stored 2 skips the write, yet the get still
  // succeeds.
  if (const char *t = kit::enum_text(kRegions, s.get_int(kRegion, tr::code::kValue, 0), nullptr))
    kit::val::put_text(v, t);
  return tr::kOk;
}

TR_EXPORT int dev_Codecs_EntryID(int set, void *v, int *path) {
  if (set) return tr::kFail;
  // The codec instance is path element 1 here, while the line's codec list takes it from element 3
  // of its path and looks it up in the same table.
  auto c = voice::codec(kit::instance(path, 1));
  if (!c) return tr::kFail;
  kit::val::put_int(v, c->id);
  return tr::kOk;
}

TR_EXPORT int dev_Codecs_Codec(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto c = voice::codec(kit::instance(path, 1));
  if (!c) return tr::kFail;
  kit::val::put_text(v, c->name);
  return tr::kOk;
}

#define VOICE_CAPABILITIES(X)                                                                                 \
  X(dev_VoiceCap_MaxProfileCount) X(dev_VoiceCap_MaxLineCount) X(dev_VoiceCap_MaxSessionsPerLine)            \
  X(dev_VoiceCap_MaxSessionCount) X(dev_VoiceCap_SignalingProtocols) X(dev_VoiceCap_RTCP) X(dev_VoiceCap_SRTP) \
  X(dev_VoiceCap_SRTPKeyingMethods) X(dev_VoiceCap_SRTPEncryptionKeySizes) X(dev_VoiceCap_RTPRedundancy)      \
  X(dev_VoiceCap_DSCPCoupled) X(dev_VoiceCap_EthernetTaggingCoupled) X(dev_VoiceCap_PSTNSoftSwitchOver)       \
  X(dev_VoiceCap_FaxT38) X(dev_VoiceCap_FaxPassThrough) X(dev_VoiceCap_ModemPassThrough)                      \
  X(dev_VoiceCap_ToneGeneration) X(dev_VoiceCap_ToneDescriptionsEditable)                                     \
  X(dev_VoiceCap_PatternBasedToneGeneration) X(dev_VoiceCap_FileBasedToneGeneration)                          \
  X(dev_VoiceCap_ToneFileFormats) X(dev_VoiceCap_RingGeneration) X(dev_VoiceCap_RingDescriptionsEditable)     \
  X(dev_VoiceCap_PatternBasedRingGeneration) X(dev_VoiceCap_RingPatternEditable)                              \
  X(dev_VoiceCap_FileBasedRingGeneration) X(dev_VoiceCap_RingFileFormats) X(dev_VoiceCap_DigitMap)            \
  X(dev_VoiceCap_NumberingPlan) X(dev_VoiceCap_ButtonMap) X(dev_VoiceCap_VoicePortTests)
// Expands the list above into one stub per capability; a capability that gets a real handler must
// leave the list.
VOICE_CAPABILITIES(TR_STUB_ACCEPT_ALL)
