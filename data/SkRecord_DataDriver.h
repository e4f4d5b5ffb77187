#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

#include <QString>

// Tells the design service that the user has used a downloaded model or texture ("maps" in the service's
// words) in a 3D host: one form POST per use. Request codes 301 (model) and 302 (texture).
class SkRecord_DataDriver : public DataDriver, public VoskMibSingleton<SkRecord_DataDriver> {
public:
    bool PostModelRecord(const QString& id, const QString& flag);
    bool PostMapsRecord(const QString& id, const QString& flag);
    // True when the reply parses and its "status" is 1 or 201. Nothing is retried or logged.
    bool ApiPostUseRecord(const QString& id, const QString& flag, bool model);

private:
    friend class VoskMibSingleton<SkRecord_DataDriver>;
    SkRecord_DataDriver() = default;
};
