#pragma once

// Makes the client's own resources loadable: the style sheet ":/css/zb_listview.qss", the window icon
// ":/images/kiv/kiv.ico" and Qt's Chinese translation ":qt_zh_CN". Cheap after the first call.
void InitAppResources();
