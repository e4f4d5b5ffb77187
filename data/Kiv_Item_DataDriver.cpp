#include "Kiv_Item_DataDriver.h"
#include "EndpointConstants.h"
#include "LogWriter.h"
#include "MenuItemDataModel.h"
#include "Login_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"

#include <QMutexLocker>

#include <json/value.h>

Kiv_Item_DataDriver::Kiv_Item_DataDriver() = default;

void Kiv_Item_DataDriver::ConnectLoadingSignals(QObject* pageManager) {
    qRegisterMetaType<StringMap>("StringMap");
    if (!pageManager)
        return;
    // The page manager lives in a library above this one, so its slots are found by their names.
    connect(this, SIGNAL(signal_api_start_loading(int)), pageManager, SLOT(Slot_api_start_loading(int)),
            Qt::QueuedConnection);
    connect(this, SIGNAL(signal_api_finish_loading(StringMap,int)), pageManager,
            SLOT(Slot_api_finish_loading(StringMap,int)), Qt::QueuedConnection);
}

void Kiv_Item_DataDriver::Clear() {
    // The account's points and unread notices: the next account's tops show "-" until its own poll has
    // answered, never the last account's. The my-uploads page's state choice goes with the session that
    // made it; the next session's page starts on all states, as its buttons show.
    RemoveGroup(QStringLiteral("ClientApiGetUnreadMessage"));
    RemoveGroup(QStringLiteral("ClientApiGetModelMine"));
    std::shared_ptr<MenuItemDataModel> released;
    QMutexLocker lock(&m_treeMutex);
    released.swap(m_categoryRoot);
    lock.unlock(); // a tree nobody else holds is deleted here, outside the lock
}

bool Kiv_Item_DataDriver::ParseObject(ReplyKind kind, const char* call, const QString& reply,
                                      Json::Value& root) {
    return ParseReply(kind, QLatin1String(call), reply, root) && root.isObject();
}

const Json::Value& Kiv_Item_DataDriver::ArrayMember(const Json::Value& object, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    if (!ReplyText::Has(object, key))
        return empty;
    const Json::Value& v = object[key];
    return v.isArray() ? v : empty;
}

void Kiv_Item_DataDriver::LogFailure(const char* operation, int kind) {
    LogWriter::Instance()->Write(QStringLiteral("%1 error %2:").arg(QLatin1String(operation)).arg(kind), 2);
}

QString Kiv_Item_DataDriver::GetDesignWithToken(const QString& path, const QString& query, int* status) {
    return GetDesign(path, query, Login_DataDriver::Instance()->GetToken(), status, false);
}

QString Kiv_Item_DataDriver::PostApi(const std::string& path, const QString& body) {
    return PostToHost(QString::fromStdString(path), body, URL_OLD_API);
}
