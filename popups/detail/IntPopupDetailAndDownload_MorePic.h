#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

class MyHttpPicQlabel;
namespace Json {
class Value;
}

// The strip of up to four further pictures under the detail popup's big picture. Each small picture shows
// itself once it is on disk; a click on it asks for its large picture.
class IntPopupDetailAndDownload_MorePic : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_MorePic(QWidget* parent);

    // The record's "imageContent" array: small picture "urlPrefix" + "thumb" and large picture "urlPrefix" +
    // "image" of its first four elements; the other labels stay hidden.
    void SetPictures(const Json::Value& imageContent);

signals:
    // The large picture of the clicked small one.
    void Signal_MorePic_clicked(QString url);

public slots:
    void Slot_this_clicked(int index);

private:
    void InitThisUI();

    QList<MyHttpPicQlabel*> m_pictures;
    QMap<int, QString> m_largePictures; // label index -> large picture address
};
