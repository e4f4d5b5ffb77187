/*
 * Runs a button that opens a popup of entries and shows the one chosen. A press and release emit
 * clicked, which places and shows the popup; the popup's answer arrives in slot_click_after, which
 * updates the label and sends the choice on. A choice made elsewhere comes in through
 * slot_change_title_name_show, which stops at the label and so cannot start a loop of signals.
 */
#include "MyUiDropChooser.h"
#include "MyUiDropChooserListMenu.h"

#include "ClickGuard.h"
#include "BrowseResources.h"
#include "FilterMenuLayouts.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
const QString kTitleStyle = QStringLiteral("color:rgb(51,51,51);font:14px;");
const QString kChosenStyle = QStringLiteral("color:rgb(0,98,157);font:14px;");
} // namespace

MyUiDropChooser::MyUiDropChooser(QWidget* parent, int pageId, const QString& title, const Entries& entries)
    : QWidget(parent), parentWidget(parent), pageId(pageId), entries(entries), title(title) {
    InitBrowseResources();
    setFixedSize(86, 20);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/btn_drop_chooser.png"), 0, false);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("chooserLabel"));
    label->setStyleSheet(kTitleStyle);
    label->setText(title);

    // The popup is given the same entries that EntryText searches: an id offered there but absent
    // here would leave the label blank.
    listMenu = new MyUiDropChooserListMenu(pageId, this, entries);
    listMenu->setObjectName(QStringLiteral("chooserListMenu"));

    grid = LayTitledButton(this, label, 10);

    connect(this, &MyUiDropChooser::clicked, this, &MyUiDropChooser::slot_clicked_btn_drop_down);
    connect(listMenu, &MyUiDropChooserListMenu::signal_btn_clicked, this, &MyUiDropChooser::slot_click_after);
    label->setStyleSheet(kTitleStyle);
}

void MyUiDropChooser::ShowChoice(int entryId) {
    // An entry with a negative id never shows its own text on the button: picking one sent as -1
    // brings the title back.
    if (entryId < 0) {
        label->setStyleSheet(kTitleStyle);
        label->setText(title);
    } else {
        label->setStyleSheet(kChosenStyle);
        label->setText(EntryText(entryId));
    }
}

QString MyUiDropChooser::EntryText(int entryId) const {
    // The map's key is the position, not the id, so a lookup by key would be wrong: with position
    // 2 holding id 0, asking for 0 must find that entry.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        if (it.value().first == entryId)
            return it.value().second;
    return QString();
}

void MyUiDropChooser::slot_click_after(int page, int entryId) {
    ShowChoice(entryId);
    emit signal_choose_new(page, entryId);
}

void MyUiDropChooser::slot_clicked_btn_drop_down() {
    const QPoint at = mapToGlobal(QPoint(0, 0));
    // A popup is a window of its own and needs screen coordinates. It is 106 px wide against the
    // button's 86, so 10 px to the left centres it; 25 px down leaves a 5 px gap below the 20 px
    // button.
    listMenu->setGeometry(at.x() - 10, at.y() + 25, listMenu->width(), listMenu->height());
    listMenu->show();
}

void MyUiDropChooser::slot_change_title_name_show(int entryId) {
    ShowChoice(entryId);
}

void MyUiDropChooser::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/btn_drop_chooser_hover.png"), 0, false);
}

void MyUiDropChooser::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/main/btn_drop_chooser.png"), 0, false);
}

void MyUiDropChooser::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    pressed = true;
}

void MyUiDropChooser::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A release counts as a click only after a press on this button; the flag is cleared before
    // the signal goes out, so handlers find the button ready for the next press.
    if (!pressed)
        return;
    pressed = false;
    EmitClickSignalsGuarded([this] { emit clicked(); });
}
