#pragma once
// Files written to the data folder are durable once written on the desktop; in
// a browser the folder lives in memory and is copied to IndexedDB, so each
// completed write asks the page to copy it.

namespace engine {

void dataFolderWritten();

}  // namespace engine
