#pragma once

#include "MyHttpPicQlabel.h"

#include <QString>

class Clickable_QLabel;
class My_button;
class QEnterEvent;
class QGridLayout;
class QLabel;

// One of the four extra-picture slots of the model editors. The slot itself shows a stored (remote)
// picture; its picture label covers it with a picture chosen on disk. The picture text is what the save
// sends for this slot: empty (nothing chosen), a local path (a new picture) or "del" (the user removed the
// picture of this slot). Over a stored picture "点击上传" shows only under the pointer, so the picture is
// seen and can still be replaced.
class IntPopupModelUploadEditor_AddedPic_Item : public MyHttpPicQlabel {
    Q_OBJECT
public:
    explicit IntPopupModelUploadEditor_AddedPic_Item(QWidget* parent = nullptr);

    // 0: nothing chosen, "点击上传" shown; 1: the chosen picture shown.
    void SetState(int state);
    int GetState() const { return m_state; }
    // Empty picture text, state 0.
    void Reset();
    QString GetPicturePath() const { return m_pictureText; }
    // Drops the stored picture this slot shows.
    void ClearShownPicture();

public slots:
    void Slot_mbtn_delete_pic_clicked();
    void Slot_ql_state_wait_upload_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void InitThisUI();
    void ShowUploadLabel();

    QGridLayout* m_layout = nullptr;
    QLabel* m_pictureLabel = nullptr;
    Clickable_QLabel* m_uploadLabel = nullptr;
    My_button* m_deleteButton = nullptr;
    int m_width = 85;
    int m_height = 85;
    int m_state = 0;
    bool m_showsStored = false;
    bool m_hovered = false;
    QString m_pictureText;
};
