#pragma once

#include "ServiceTest.h"

#include <QString>

// What the networked transfer tests share: a temporary HOME, the test service, and addresses on its static
// host.
class TransferServiceTest : public ServiceTest {
protected:
    QString staticUrl(const QString& path) const {
        return service.baseUrl() + QStringLiteral("/static/") + path;
    }
};
