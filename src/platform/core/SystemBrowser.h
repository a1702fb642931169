#pragma once
// Hands a checked web address (see isWebAddress) to the system's browser: a
// desktop's default browser, or a new tab beside the game's page.

#include <string>

namespace engine {

// False when the browser could not be asked.
bool openInSystemBrowser(const std::string& url);

}  // namespace engine
