/*
 * Runs one update from the "#"-separated first argument: the patch first and, if that does not
 * succeed, the full installer. Each stage starts its worker and waits in a local event loop for
 * signal_updata_over. Refused arguments or a second running copy end the program with 1 before
 * either stage starts.
 */
#include "PV_Install.h"
#include "PV_Updata.h"
#include "UpdaterGlobals.h"
#include "UpdaterSettings.h"
#include "ZB_ProcessCout.h"

#include <QApplication>
#include <QEventLoop>
#include <QString>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Arguments and paths are UTF-8 here, so no other code page is installed for them.

    if (argc < 2) {
        Say(QStringLiteral("参数错误！个数：") + QString::number(argc));
        return 1;
    }
    Say(QStringLiteral("参数为:") + QString::fromLocal8Bit(argv[1]));

    std::vector<std::string> fields;
    SplitString(QString::fromLocal8Bit(argv[1]).toLocal8Bit().toStdString(), "#", fields);
    // Indexes up to 7 are read below, so fewer than eight fields would run past the end.
    if (fields.size() < 8)
        return 1;
    auto field = [&fields](int i) { return QString::fromLocal8Bit(fields[static_cast<size_t>(i)].c_str()); };

    const bool silent = fields[0] == "YES";
    const QString patchUrl = field(2);
    const QString patchMd5 = field(3);
    const QString installerUrl = field(5);
    const QString installerMd5 = field(6);
    const QString nameCode = field(7);
    if (ClientFileNameFromCode(nameCode).isEmpty()) {
        Say(QStringLiteral("程序名参数错误：") + nameCode);
        return 1;
    }

    // Closing the last window must not quit the application while a stage still has work to do.
    QApplication::setQuitOnLastWindowClosed(false);

    {
        // This process is in the count too: 1 means no other copy runs, 2 or more ends this one.
        const ZB_ProcessCout counter(OwnProgramFileName().toStdString());
        if (counter.Count() > 1)
            return 1;
    }

    PV_Updata updata(silent, nameCode);
    {
        QEventLoop loop;
        // The loop runs until this signal quits it, so the connection has to exist before Start.
        // When Start returns true the loop is skipped.
        QObject::connect(&updata, &PV_Updata::signal_updata_over, &loop, &QEventLoop::quit);
        if (!updata.Start(patchUrl, patchMd5))
            loop.exec();
    }
    if (updata.IsSucceeded()) {
        Say(QStringLiteral("增量更新成功"));
        return 0;
    }

    if (!silent) {
        QString text = QString::fromStdString(g_UpdaterExeName) + QStringLiteral("：自动更新失败，请到官网 ") +
                       UpdaterSettings::DownloadSiteHost() + QStringLiteral(" 手动下载安装包，直接覆盖安装。");
        if (!updata.KeptBackupFolder().isEmpty())
            text += QStringLiteral("\n原程序文件的备份保留在：") + updata.KeptBackupFolder();
        ShowPrompt(QStringLiteral("更新提示"), text);
    }
    updata.CloseProgressWindow();

    Say(QStringLiteral("开启下载完整安装"));
    PV_Install install(silent);
    {
        QEventLoop loop;
        QObject::connect(&install, &PV_Install::signal_updata_over, &loop, &QEventLoop::quit);
        if (!install.Start(installerUrl, installerMd5))
            loop.exec();
    }
    Say(install.IsSucceeded() ? QStringLiteral("重新安装成功") : QStringLiteral("重新安装失败"));
    return 0;
}
