/*
 * Hands the executable name to ProcessTable as a QString; the widget keeps the resulting count.
 */
#include "ZB_ProcessCout.h"

#include "ProcessTable.h"

int GetProcessCount(const std::string& executableName) {
    return ProcessTable::Count(QString::fromStdString(executableName));
}

ZB_ProcessCout::ZB_ProcessCout(const std::string& executableName)
    : QWidget(nullptr), m_count(GetProcessCount(executableName)) {}
