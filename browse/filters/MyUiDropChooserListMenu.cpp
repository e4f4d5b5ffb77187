/*
 * Builds a popup window of text links from an entry map and sizes itself to fit them. A link
 * carries the entry's id rather than its position, and a click hides the popup and passes that id
 * on with the page id. The chooser is the Qt parent, so the popup is destroyed with it.
 */
#include "MyUiDropChooserListMenu.h"

#include "C_TextButton.h"
#include "FilterMenuLayouts.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QVBoxLayout>

MyUiDropChooserListMenu::MyUiDropChooserListMenu(int pageId, MyUiDropChooser* chooser,
                                                 const MyUiDropChooser::Entries& entries)
    : QWidget(chooser, Qt::Popup), chooser(chooser), pageId(pageId) {
    inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("listInner"));
    inner->setFixedSize(100, 100);
    inner->setStyleSheet(
        QStringLiteral("QWidget{background:white;border: 0px solid black; border-radius: 5px;}"));

    box = LayPopupFrame(this, QSize(106, 106), QColor(92, 180, 217), inner, &grid);

    SetEntries(entries);
}

void MyUiDropChooserListMenu::SetEntries(const MyUiDropChooser::Entries& entries) {
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        auto* button = new C_TextButton(this);
        button->setObjectName(QStringLiteral("entry%1").arg(it.key()));
        button->setStyleSheet(QStringLiteral("color:rgb(58,58,58);font:14px;"));
        button->SetId(it.value().first);
        button->SetText(it.value().second);
        box->addWidget(button);
        connect(button, &C_TextButton::Dclicked, this, &MyUiDropChooserListMenu::slot_cbtn_clicked);
    }
    const int n = int(entries.size());
    // Three entries give a popup of 106 x 106 and an inner box of 100 x 100, which leaves a 3 px
    // frame on every side.
    setFixedSize(106, 30 * n + 16);
    inner->setFixedSize(100, 30 * n + 10);
    SetRoundedMask(this, 3);
}

void MyUiDropChooserListMenu::slot_cbtn_clicked(int entryId) {
    // Hidden first, so receivers of the signal run with the popup already closed.
    hide();
    emit signal_btn_clicked(pageId, entryId);
}
