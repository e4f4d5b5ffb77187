#include "start/ClientLooks.h"
#include "AppResources.h"
#include "UiFont.h"
#include "start/ChineseTexts.h"

#include <QApplication>
#include <QFile>

void ApplyClientLooks(QApplication& app) {
    static bool applied = false;
    if (applied)
        return;
    applied = true;
    InitAppResources();
    UseChineseTexts();
    QFile styleSheet(QStringLiteral(":/css/zb_listview.qss"));
    if (styleSheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    // Set before the first window is built, so that no window is laid out twice, once in the default font.
    app.setFont(UiFont::ApplicationFont(UiFont::SystemMessageFaceName()));
}
