/*
 * Constructs a parentless QObject and runs an empty Init step.
 */
#include "SK_C_API_Caller.h"

SK_C_API_Caller::SK_C_API_Caller() : QObject(nullptr) {
    Init();
}

void SK_C_API_Caller::Init() {}
