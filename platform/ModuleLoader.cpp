/*
 * Passes checked arguments on to the dynamic linker, which counts references, so each successful
 * Load needs its own Unload.
 */
#include "ModuleLoader.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace ModuleLoader {

void* Load(const QString& absolutePath) {
    if (absolutePath.isEmpty() || !QDir::isAbsolutePath(absolutePath))
        return nullptr;
    // RTLD_NOW makes unresolved symbols fail here, not at a later call.
    return dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
}

void* Symbol(void* module, const char* name) {
    if (!module || !name || !*name)
        return nullptr;
    return dlsym(module, name);
}

void Unload(void* module) {
    if (module)
        dlclose(module);
}

} // namespace ModuleLoader
