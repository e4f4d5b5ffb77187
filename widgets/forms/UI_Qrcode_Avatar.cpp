/*
 * Only passes size and parent on; UI_UserAvatar finds, fetches and shows the picture.
 */
#include "UI_Qrcode_Avatar.h"

UI_Qrcode_Avatar::UI_Qrcode_Avatar(int width, int height, QWidget* parent)
    : UI_UserAvatar(width, height, parent, QString(), QString()) {}
