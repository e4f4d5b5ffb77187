#pragma once

#include "Clickable_QLabel.h"

#include <QString>

class UtilityLoopDownloaderRole;

// A clickable label that shows the picture of an address: from the picture folder ("Images/" of the data
// folder) when it is there, else fetched over HTTP by a loop downloader of its own. It shows only the
// picture of the address it was given last: a fetch still running for an earlier address is dropped.
class MyHttpPicQlabel : public Clickable_QLabel {
    Q_OBJECT
public:
    explicit MyHttpPicQlabel(QWidget* parent = nullptr);
    ~MyHttpPicQlabel() override;

    // Pictures rounded by the default mask.
    void SetMasked(bool masked);
    // Shown while the real picture is missing.
    void SetDefaultPicture(const QString& path);
    void SetPictureUrl(const QString& url);

signals:
    // The local path of the picture that was just shown (also when it could not be shown).
    void signal_http_pic_loaded(QString path);

public slots:
    void Slot_http_pic_loaded(QString path);

private:
    void showPicture(const QString& path);
    void releaseDownloader();

    QWidget* m_owner = nullptr;
    UtilityLoopDownloaderRole* m_downloader = nullptr;
    bool m_masked = false;
    QString m_defaultPicture;
};
