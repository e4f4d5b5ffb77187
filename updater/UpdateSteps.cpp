#include "UpdateSteps.h"

#include "CodePage.h"
#include "UpdaterGlobals.h"
#include "ZWZipExtract.h"

#include <QDateTime>
#include <QString>

#include <exception>

namespace UpdateSteps {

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

int Percent(qint64 received, qint64 total) {
    if (total <= 0 || received < 0)
        return -1;
    return static_cast<int>(received * 100 / total);
}

} // namespace UpdateSteps
