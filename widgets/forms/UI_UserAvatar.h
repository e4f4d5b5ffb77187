#pragma once

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class UtilityLoopDownloaderRole;

// A user's head picture at a fixed size, with an optional ring laid over it, a default picture while none is
// known, and a click signal. A picture already in the head-picture folder shows at once; otherwise the
// default shows and the picture is fetched in the background. Only the picture of the last address asked
// for ever shows, and clearing removes the shown picture too.
class UI_UserAvatar : public QWidget {
    Q_OBJECT

public:
    // 67 x 67 with the mini window's ring and default picture.
    explicit UI_UserAvatar(QWidget* parent);
    UI_UserAvatar(int width, int height, QWidget* parent, QString ringPicture, QString defaultPicture);
    ~UI_UserAvatar() override;

    virtual void ShowRing();
    void SetHeadPic(QString url);
    void ClearHeadPic();

signals:
    void Signal_head_pic_clicked();

public slots:
    void Slot_head_pic_loaded(QString path);
    void Slot_clicked_head_pic();

private:
    void Build();
    void ShowDefault();
    void ReleaseDownloader();

    int avatarWidth = 67;
    int avatarHeight = 67;
    QString defaultPicture;
    QString ringPicture;
    UtilityLoopDownloaderRole* downloader = nullptr;
    QGridLayout* layout = nullptr;
    QLabel* pictureLabel = nullptr;
    My_button* ringButton = nullptr;
};
