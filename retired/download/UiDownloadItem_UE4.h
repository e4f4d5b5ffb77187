#pragma once

// Kept for compatibility: compiled into the client, created by nothing. Its only maker is the Generic detail
// popup, which nothing creates.

#include "UiDownloadItem.h"

#include <QString>

class My_button;

// The download item of a model's UE4 package, with a button that imports the downloaded package into the
// UE4 project the user works in: the package is unpacked beside itself, its assets are copied into the
// project's Content folder, its description is written next to them and the running UE4 application is told
// by a datagram to 127.0.0.1, port 10011.
//
// Every file the import writes lies inside the Content folder, which must be known; every folder it removes
// lies inside the download folder. One import of a model runs at a time, and a copy that fails makes the
// import fail.
class UiDownloadItem_UE4 : public UiDownloadItem {
    Q_OBJECT

public:
    static constexpr quint16 kUe4Port = 10011;

    explicit UiDownloadItem_UE4(QWidget* parent);

    void OnAfterDelete() override;
    void AfterChangeLoadStatus(bool downloaded) override;

    // Runs the import on a detached worker and returns at once.
    static void StartImportThread(int id, QString packagePath);
    // The import on the calling thread; true when every file was copied and the UE4 application was told.
    // Its progress reaches the user as tray tips; it touches no item.
    static bool ImportModelToUE4(int id, QString packagePath);
    // The datagram that tells the UE4 application where the description lies.
    static QByteArray Datagram(const QString& descriptionPath, int type, int classFlag);
    // The project's Content folder from the UE4 settings file in the Documents folder; empty when unknown.
    static QString ContentFolder();

public slots:
    void slot_btn_add_model_to_ue4_clicked();

private:
    My_button* importButton = nullptr;
};
