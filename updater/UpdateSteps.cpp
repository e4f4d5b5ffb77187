/*
 * Gives both update steps their folder stamp, the unpacking and the percentage. Problems come back
 * as values, 0 from Extract for a path that cannot be converted and -1 from Percent for an unknown
 * total.
 */
#include "UpdateSteps.h"

#include "CodePage.h"
#include "UpdaterGlobals.h"
#include "ZWZipExtract.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <limits>

namespace UpdateSteps {

// Changes once a second, so a step takes it once and builds its folder names from that value.
QString Stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")); }

int Extract(const QString& archive, const QString& folder) {
    try {
        const std::wstring from = CodePage::Utf8ToWide(CodePage::AnsiToUtf8(archive.toLocal8Bit().toStdString()));
        const std::wstring to = CodePage::Utf8ToWide(CodePage::AnsiToUtf8(folder.toLocal8Bit().toStdString()));
        return ZWZipExtract(from.c_str(), to.c_str());
    } catch (const std::exception& e) {
        Say(QStringLiteral("路径转换失败: ") + QString::fromLocal8Bit(e.what()));
        return 0;
    }
}

// The division truncates: 199 of 200 gives 99. More received than the total gives over 100.
int Percent(qint64 received, qint64 total) {
    if (total <= 0 || received < 0)
        return -1;
    // received * 100 no longer fits 64 bits from about 92 PB on; the product is taken in 128 bits.
    const unsigned __int128 percent =
        static_cast<unsigned __int128>(received) * 100U / static_cast<quint64>(total);
    return percent > static_cast<unsigned __int128>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(percent);
}

} // namespace UpdateSteps
