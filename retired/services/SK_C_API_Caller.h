#pragma once

#include "VoskMibSingleton.h"

#include <QObject>

// Kept for compatibility: nothing in the client creates an SK_C_API_Caller. It has no behaviour.
class SK_C_API_Caller : public QObject, public VoskMibSingleton<SK_C_API_Caller> {
public:
    SK_C_API_Caller();

private:
    void Init();
};
