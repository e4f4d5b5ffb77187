#pragma once

#include "DataDriver.h"
#include "VoskMibSingleton.h"

// Kept for compatibility: nothing in the client creates a UE4_Tool_DataDriver. It issues no request.
class UE4_Tool_DataDriver : public DataDriver, public VoskMibSingleton<UE4_Tool_DataDriver> {
public:
    UE4_Tool_DataDriver();

private:
    void Init();
    void InitData();
};
