/*
 * Stores a single snapshot in the initializer, so polling needs a new counter each time.
 */
#include "ProcessCounter.h"

#include "ProcessTable.h"

#include <QString>

ProcessCounter::ProcessCounter(const std::string& name)
    : m_count(ProcessTable::Count(QString::fromStdString(name))) {}
