#pragma once

#include <QString>
#include <QTest>

// The ways the user leaves the detail popup, in both editions, as rows of a test's data: the column source
// (3 Generic, 2 Interior, as a sign-in takes it) and the column way (the popup's ✕ "closeIcon", its 关闭
// "closeButton", or "Escape", as WindowInput::Leave takes it).
inline void AddDetailPopupCloseRows() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("way");
    for (int source : {3, 2}) {
        const char* edition = source == 3 ? "Generic" : "Interior";
        for (const char* way : {"closeIcon", "closeButton", "Escape"})
            QTest::addRow("%s, %s", edition, way) << source << QString::fromLatin1(way);
    }
}
