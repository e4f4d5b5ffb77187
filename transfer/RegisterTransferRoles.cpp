#include "RegisterTransferRoles.h"
#include "Kiv_UserProject_DataDriver.h"
#include "Kiv_UserProject_Uploader.h"
#include "LoopDownloaderAdapter.h"
#include "OneFileHttpDownloader.h"

// Each role keeps its registration beside its own class; this list only calls them in one place.
void RegisterTransferRoles() {
    RegisterOneFileHttpDownloader();
    RegisterLoopDownloaders();
    RegisterKivUserProjectUploader();
    RegisterUserProjectDriver();
}
