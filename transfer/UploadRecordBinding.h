#pragma once

#include <QString>

class MyHttpUploader;

// Ties an upload worker to the transfer history: the worker's task id becomes the record (or the part of a
// folder record) it serves, the history window turns to its uploads, and the worker's end (queued) and
// progress reach the history's slots.

// A single-file upload record; a recordId of 0 first adds one with the title and path and takes its id.
void BindToUploadRecord(MyHttpUploader* uploader, const QString& title, const QString& path, int recordId);
// One part of a folder upload record made by TransferHistory_DataDriver::AddFolderUploadRecord.
void BindToFolderUploadPart(MyHttpUploader* uploader, int partId);
