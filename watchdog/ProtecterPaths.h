#pragma once

#include <QString>

// The watchdog's own per-user data folder, "<home>/ZorBelData/", with its trailing "/". Set by the
// watchdog object's constructor; every file of the watchdog is built on it. The watchdog never creates it.
extern QString g_ProtecterDataPath;
