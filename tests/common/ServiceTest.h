#pragma once

#include "EndpointConstants.h"
#include "TestHome.h"
#include "TestService.h"

#include <QObject>

// What a networked test class shares: a temporary HOME and the test service the client's hosts point at.
class ServiceTest : public QObject {
protected:
    TemporaryHome home;
    TestService service;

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

    // Enters the temporary HOME, starts the service and points the client at it; false when one fails.
    bool EnterHomeAndService() {
        if (!home.isValid())
            return false;
        home.Enter();
        if (!service.start())
            return false;
        UseServiceHosts();
        return true;
    }
};
