#pragma once

#include "DataCache.h"
#include "DataDriver.h"
#include "StringMap.h"
#include "VoskMibSingleton.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <string>

namespace Json {
class Value;
}
class CacheItemState;
class ShowItemDataModel;

// The model-library driver: every model list a browse page shows goes through it.
class Kiv_Item_DataDriver : public QObject,
                            public DataDriver,
                            public VoskMibSingleton<Kiv_Item_DataDriver>,
                            public DataCache {
    Q_OBJECT
public:
    // ---- Service replies and the status map ----
    // The reply is the service's JSON text as UTF-8 bytes. Each item lands in the item cache and, as a shown
    // item, under its array position in `items` (other positions stay untouched). `status` receives "code",
    // "totalItem" and "errMsg" as the page manager reads them. True exactly when the service reported
    // success. API-service envelope: "success", "code", "totalItem", "data", "errMsg".
    static bool ParseModelListReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                    StringMap& status, const QString& apiName);
    static bool ParseModelListReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                    StringMap& status, const QString& apiName);
    // Design-service envelope: "status" (200 is success), "count", "results", "errMsg".
    static bool ParseDesignPagedReply(const std::string& reply, QMap<int, ShowItemDataModel>& items,
                                      StringMap& status, const QString& apiName);
    static bool ParseDesignPagedReply(const QString& reply, QMap<int, ShowItemDataModel>& items,
                                      StringMap& status, const QString& apiName);
    // One item of each service into a record (missing keys read as 0, 0.0, false or an empty text).
    static void ParseModelItem(const Json::Value& item, CacheItemState& record);
    static void ParseDesignModelItem(const Json::Value& item, CacheItemState& record);

    // Registers StringMap and connects the two loading signals, queued, to the page manager's
    // Slot_api_start_loading() and Slot_api_finish_loading(StringMap).
    void ConnectLoadingSignals(QObject* pageManager);

signals:
    void signal_api_start_loading();
    void signal_api_finish_loading(StringMap status);

private:
    friend class VoskMibSingleton<Kiv_Item_DataDriver>;
    Kiv_Item_DataDriver();
};
