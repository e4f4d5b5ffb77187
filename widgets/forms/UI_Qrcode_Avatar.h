#pragma once

#include "UI_UserAvatar.h"

// A picture from an address (a QR code, for one) at a fixed size, without ring or default picture.
class UI_Qrcode_Avatar : public UI_UserAvatar {
    Q_OBJECT

public:
    UI_Qrcode_Avatar(int width, int height, QWidget* parent);
};
