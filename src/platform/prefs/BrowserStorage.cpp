/*
 * Calls the page's persistStorage hook, doing nothing where the page defines none.
 */
#include "platform/prefs/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace rs::browser_storage {

void persist() {
    EM_ASM({
        if (Module.persistStorage) Module.persistStorage();
    });
}

}  // namespace rs::browser_storage
#endif
