// The dynamic-DNS providers: the letter code kept in the provider item
// 0x90002 and the label the ACS sees, in the providers' order (the first is
// also the label of an unknown code).
#pragma once
#include "base/codec.h"

namespace lan {
inline constexpr kit::EnumRow kDdnsProviders[] = {
    {"DynDNS.org(Dynamic)", 'D'}, {"DynDNS.org(Custom)", 'C'}, {"No-IP.com", 'N'}, {"TZO.com", 'T'}, {"DHS.org", 'H'},
};
}  // namespace lan
