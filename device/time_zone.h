// The router's time-zone table, shared with the features that take a zone
// code from the store.
#pragma once

namespace time_zone {
// Whether number is one of the router's time-zone codes.
bool known_number(int number);
}  // namespace time_zone
