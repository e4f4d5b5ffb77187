/*
 * Runs two empty setup steps, Init then InitData, when constructed.
 */
#include "UE4_Tool_DataDriver.h"

UE4_Tool_DataDriver::UE4_Tool_DataDriver() {
    Init();
    InitData();
}

void UE4_Tool_DataDriver::Init() {}

void UE4_Tool_DataDriver::InitData() {}
