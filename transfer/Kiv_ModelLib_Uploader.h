#pragma once

#include "MyHttpUploader.h"

// The upload worker of one model-library request (a new model with its thumbnail, or one model file),
// bound to its record of the transfer history. Made with new and no parent; one per request.
class Kiv_ModelLib_Uploader : public MyHttpUploader {
    Q_OBJECT
public:
    Kiv_ModelLib_Uploader() = default;

    // A recordId of 0 first adds an upload record with the title and path and takes its id.
    void SetModelFileTask(const QString& title, const QString& path, int recordId);
    // One part of a folder upload record.
    void SetFolderFileTask(int recordId);
};
