// The mobile sections of the router's CLI tool, and the requests whose
// answer the tool leaves in a scratch file for the next get.
#pragma once
#include <cstddef>
#include <string_view>

namespace cell {

inline constexpr const char *kMobileApp = "mobileapp";
inline constexpr const char *kSmsSection = "sms";
// The query value of the tool.
inline constexpr const char *kQuery = "?";

// Runs the CLI tool with section, index, key and value, one argument each
// (an empty value left out, as CLI_write does), its standard output
// replacing the router file, and waits for it.
void cli_into(const char *file, std::string_view section, int index, std::string_view key, std::string_view value);
// Answers at most limit bytes of the file and removes it, so that an answer
// is given once; the empty text when the file cannot be opened. 0.
int answer_once(void *v, const char *file, std::size_t limit);

}  // namespace cell
