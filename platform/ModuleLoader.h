#pragma once

class QString;

// Shared objects bound by export name at run time, standing in for LoadLibraryW and GetProcAddress. Only a
// file named by an absolute path is ever loaded: an empty or relative name gives the null module ("no
// library") instead of the program's own symbols (dlopen(NULL)) or a search along the library path, and the
// null module has no exports (never the process-wide lookup that dlsym does for a null handle).
namespace ModuleLoader {

// The module, or null when the path is empty or relative or the file does not load.
void* Load(const QString& absolutePath);
// The export's address, or null when the module is null or has no export of that name.
void* Symbol(void* module, const char* name);
// Releases a module that Load gave; null is ignored.
void Unload(void* module);

} // namespace ModuleLoader
