/*
 * Defines the shared path prefix, which stays empty until it is assigned at run time.
 */
#include "ProtecterPaths.h"

QString g_ProtecterDataPath;
