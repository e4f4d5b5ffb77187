#pragma once

#include <QMap>
#include <QString>

// Text-to-text map used for settings and for the status of service calls. The data layer registers it
// as a meta type under the name "StringMap".
using StringMap = QMap<QString, QString>;
