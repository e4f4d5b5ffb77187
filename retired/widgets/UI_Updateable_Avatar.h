#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "UI_UserAvatar.h"

class QLabel;

// A head picture that shows "修改" over itself while the mouse is on it; clicks still reach the picture.
class UI_Updateable_Avatar : public UI_UserAvatar {
    Q_OBJECT

public:
    UI_Updateable_Avatar(int width, int height, QWidget* parent, QString circlePicture,
                         QString defaultPicture);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* overlay = nullptr;
};
