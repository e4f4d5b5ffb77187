/*
 * Gathers the paths, labels and client information into one settings object and hands it over in a
 * single Install call, so everything must be filled in before that. The folder path is only put
 * together here, not created.
 */
#include "CrashHandlerSetup.h"
#include "CrashDumpHandler.h"
#include "EndpointConstants.h"
#include "StringConvert.h"

#include <QDir>
#include <QStandardPaths>

QString CrashDumpFolder() {
    QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // Falls back to QDir when the standard location is empty, so the path does not start at the
    // root by mistake.
    if (home.isEmpty())
        home = QDir::homePath();
    return home + QStringLiteral("/KIV_Data/LOG_TEXT");
}

bool InstallCrashHandler() {
    CrashDumpSettings settings;
    settings.dumpFolder = CrashDumpFolder();
    settings.fatalLogPath = settings.dumpFolder + QStringLiteral("/fatal_error.zb");
    settings.errorLogPath = settings.dumpFolder + QStringLiteral("/error.zb");
    // The record FormatLogLine writes for a fatal error numbered 1000, 0, 0.
    settings.recordPrefix = ToLocal8Bit(QStringLiteral("致命——错误: _1000_0_0_"));
    settings.codeLabel = ToLocal8Bit(QStringLiteral("异常代码："));
    settings.flagsLabel = ToLocal8Bit(QStringLiteral("异常标记："));
    settings.addressLabel = ToLocal8Bit(QStringLiteral("异常地址："));
    settings.kindLabel = ToLocal8Bit(QStringLiteral("错误类型："));
    // Each entry becomes one UTF-8 line, name "A" with value "1" giving "A: 1", unlike the labels
    // above, which go through ToLocal8Bit.
    for (const CrashReportEntry& entry : CrashReportInfo) {
        settings.headerLines += QString::fromWCharArray(entry.name).toUtf8() + ": " +
                                QString::fromWCharArray(entry.value).toUtf8() + "\n";
    }
    return CrashDumpHandler::Install(settings);
}

void DeleteCrashHandler() {
    CrashDumpHandler::Remove();
}
