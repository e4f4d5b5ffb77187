#pragma once

#include <QtGlobal>

class QString;

// What the two update steps share.
namespace UpdateSteps {

// The "yyyyMMddhhmmss" stamp of the work folders.
QString Stamp();
// Unpacks through ZWZipExtract, passing the paths on in the local code page's wide form; 0 on failure.
int Extract(const QString& archive, const QString& folder);
// Percentage of received over total, or -1 when there is nothing to show.
int Percent(qint64 received, qint64 total);

} // namespace UpdateSteps
