#include "SK_PluginCaller.h"

#include "FileHelpers.h"
#include "FileUtility.h"
#include "Kiv_Item_DataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "LoopbackUdpOwner.h"
#include "ShowItemDataModel.h"
#include "SkItem_DataDriver.h"
#include "UI_DataFilterArgs.h"
#include "UserSetting_DataDriver.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QHostAddress>
#include <QMap>
#include <QStandardPaths>
#include <QUdpSocket>

#include <json/value.h>

#include <utility>

namespace {

const char* const kListCommand = "getLocalModelList";

// What the plug-in reads: the Base64 text of the document's styled JSON in UTF-8.
QString StyledBase64(const Json::Value& document) {
    return QString::fromLatin1(QByteArray::fromStdString(document.toStyledString()).toBase64());
}

// The downloaded models whose category lies in the cached category tree, by ascending id; null when none.
Json::Value LocalModels() {
    UI_DataFilterArgs args;
    args.SetIsLocal(1);
    args.SetModelType(1);
    SkItem_DataDriver::ItemMap found;
    SkItem_DataDriver::Instance()->SearchLocal(args, found);

    // The search lists the models newest first; the plug-in takes them in id order.
    QMap<int, ShowItemDataModel> byId;
    for (const ShowItemDataModel& item : std::as_const(found))
        byId.insert(item.GetId(), item);

    Kiv_Item_DataDriver* catalogue = Kiv_Item_DataDriver::Instance();
    Json::Value models;
    QString downloadFolder; // read once, and only when a model needs it
    for (const ShowItemDataModel& item : std::as_const(byId)) {
        if (!catalogue->ContainsItem(item.GetCategory()))
            continue;
        if (downloadFolder.isEmpty())
            downloadFolder = UserSetting_DataDriver::Instance()->GetModelDownloadDir();
        Json::Value element(Json::objectValue);
        element["id"] = item.GetId();
        element["name"] = item.GetName().toStdString();
        element["category"] = item.GetCategory();
        element["thumb"] = item.GetThumbUrl().toStdString();
        // Empty when the address would lead out of the download folder.
        element["skp_model"] =
            LocalPathOfUrl(downloadFolder, item.GetSkpFile()).toStdString();
        models.append(element);
    }
    return models;
}

} // namespace

SK_PluginCaller::SK_PluginCaller() {
    InitDefaults();
    ClearDataDir();
}

void SK_PluginCaller::InitDefaults() {
    m_port = 13333;
    m_socket = nullptr;
}

QString SK_PluginCaller::ResultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/KIV/data/");
}

void SK_PluginCaller::ClearDataDir() {
    DeleteDirectory(ResultFolder(), true);
}

void SK_PluginCaller::DealRequestedData(const QString& cmd) {
    qDebug().noquote() << QStringLiteral("SK_PluginCaller::DealRequestedData:cmd=") + cmd;
    if (cmd != QLatin1String(kListCommand))
        return;

    Json::Value data(Json::objectValue);
    data["category"] = Kiv_Item_DataDriver::Instance()->GetJson(QStringLiteral("Kiv_Item_DataDriver"),
                                                                QStringLiteral("Api_PV_GetAllCategory"));
    data["localModel"] = LocalModels();
    Json::Value result(Json::objectValue);
    result["cmd"] = cmd.toStdString();
    result["data"] = data;

    const QString folder = ResultFolder();
    QDir().mkpath(folder);
    const QString resultFile = folder + QString::number(QDateTime::currentSecsSinceEpoch());
    // A file that cannot be written is reported on the error stream; the plug-in is told all the same.
    WriteTextFile(resultFile, StyledBase64(result));

    Json::Value body(Json::objectValue);
    body["id"] = Login2_DataDriver::Instance()->GetUserId();
    body["account"] = Login2_DataDriver::Instance()->GetAccount().toStdString();
    body["name"] = Login_DataDriver::Instance()->GetUserName().toStdString();
    body["token"] = Login_DataDriver::Instance()->GetToken().toUtf8().toBase64().toStdString();
    body["resultJsonFile"] = resultFile.toStdString();
    Json::Value notice(Json::objectValue);
    notice["body"] = body;
    notice["CMD"] = kListCommand;
    notice["type"] = 0;
    SendMsgToSU(StyledBase64(notice));
}

void SK_PluginCaller::SendMsgToSU(const QString& text) {
    if (!LoopbackUdpOwner::HeldOnlyByThisUser(m_port)) {
        LogWriter::Instance()->Write(
            QStringLiteral("SK_PluginCaller::SendMsgToSU: no listener of this user alone on port %1, "
                           "the notice is not sent")
                .arg(m_port),
            1);
        return;
    }
    if (!m_socket)
        m_socket = new QUdpSocket;
    m_socket->writeDatagram(text.toLocal8Bit(), QHostAddress(QHostAddress::LocalHost), m_port);
    // The bytes carry the session token: only the port is traced.
    qDebug() << "UE4_Caller::SendMsgToSU,port=" << m_port;
}
