#pragma once

namespace rs::browser_storage {

// In the browser the settings file lives in an in-memory file system over the page's
// IndexedDB (mounted by the page before main, at SDL's per-user folder). persist() asks the
// page to copy the folder to IndexedDB after a save: one IndexedDB transaction per copy, so
// what is stored is the old file or the new one, never a part. Copies never overlap: a save
// during a copy is written by one more copy after it.
void persist();

}  // namespace rs::browser_storage
