#pragma once
// Whether this build can start threads, and how many run at once. The browser
// build is single-threaded (threads there need a cross-origin-isolated page,
// which shuts out third-party frames), so work that fans out runs inline there.

namespace engine {

bool canStartThreads();
int hardwareThreads();

}  // namespace engine
