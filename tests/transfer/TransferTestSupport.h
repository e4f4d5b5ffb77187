#pragma once

#include "EndpointConstants.h"
#include "TestHome.h"
#include "TestService.h"

#include <QObject>
#include <QString>

// What the networked transfer tests share: a temporary HOME and the test service the client's hosts point at.
class TransferServiceTest : public QObject {
protected:
    TemporaryHome home;
    TestService service;

    QString staticUrl(const QString& path) const { return service.baseUrl() + QStringLiteral("/static/") + path; }

    // After the service has started: the client's endpoints lead to it.
    void UseServiceHosts() {
        service.exportHostEnvironment();
        EndpointConstants::Reload();
    }

    // Routes and recorded requests of the last test do not leak into the next.
    void ForgetLastTest() {
        service.clearRoutes();
        service.clearRequests();
    }
};
