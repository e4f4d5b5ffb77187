#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class QGridLayout;

// The one-line strip of an album's tags after the caption "标签:"; a click on the caption asks the owning
// page to edit the tags. Built without parent: the page lays it out.
class IF_Tags_Show_List : public QWidget {
    Q_OBJECT
public:
    explicit IF_Tags_Show_List(QWidget* ownerPage) : QWidget(nullptr), ownerPage(ownerPage) {}

    virtual void InitThisUI() = 0;
    // The tags joined by ",".
    virtual void SetTags(QString tags) = 0;
    // Unclickable: the caption neither reacts nor shows the pointing hand.
    virtual void SetTagCaptionClickable(bool clickable) = 0;

signals:
    void signal_change_tag();

public slots:
    virtual void slot_cbtn_tag_txt_clicked() = 0;

protected:
    // Caption at (0,1), tags at (0,2); only column 2 stretches.
    void LayOut(QWidget* tags);

    QGridLayout* layout = nullptr;
    QWidget* tagView = nullptr;
    C_TextButton* tagCaption = nullptr;
    QWidget* ownerPage = nullptr;
};
