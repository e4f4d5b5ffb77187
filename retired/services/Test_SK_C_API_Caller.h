#pragma once

#include <QObject>

// Kept for compatibility: nothing in the client creates a Test_SK_C_API_Caller. It has no members.
class Test_SK_C_API_Caller : public QObject {
    Q_OBJECT
};
