#include "runs/shown_path.h"

#include "platform/terminal_policy/message_text.h"

namespace orvane::runs {

namespace {

// Long enough for any folder a person names; a longer one is cut.
constexpr std::size_t kShownPathLength = 200;

}  // namespace

std::string ShownPath(const std::filesystem::path& path) { return ShownInMessage(path.string(), kShownPathLength); }

std::string ShownMessage(std::string_view message) { return ShownInMessage(message, std::string_view::npos); }

}  // namespace orvane::runs
