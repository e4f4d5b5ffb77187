/*
 * Keeps the chosen search scope and shows it as a label. A click on the chooser opens the list; a
 * click on a row comes back to Slot_item_clicked, which updates the label and the scope and tells
 * listeners.
 */
#include "IntKeyChooser.h"
#include "IntKeyChooser_List.h"
#include "InteriorResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntKeyChooser::IntKeyChooser(QWidget* owner) : Clickable_QLabel(owner), ownerWidget(owner) {
    setObjectName(QStringLiteral("IntKeyChooser"));
    InitInteriorImages();
    // The scopes must be filled before InitThisUI, which reads them for the label and the list's
    // rows.
    scopes.insert(0, QStringLiteral("全  部"));
    scopes.insert(1, QStringLiteral("精选集"));
    scopes.insert(2, QStringLiteral("模  型"));
    scopes.insert(3, QStringLiteral("贴  图"));
    InitThisUI();
}

void IntKeyChooser::InitThisUI() {
    scopeLabel = new QLabel(this);
    scopeLabel->setObjectName(QStringLiteral("scopeLabel"));
    scopeLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:12px;"));
    scopeLabel->setText(scopes.value(0));
    dropDownIcon = new QWidget(this);
    dropDownIcon->setObjectName(QStringLiteral("dropDownIcon"));
    SetBackgroundImage(dropDownIcon, QStringLiteral(":images/kiv_interior/mini/ic_drop_down.png"), 0, true);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(0, 11);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 0);
    layout->setColumnStretch(3, 0);
    layout->setColumnMinimumWidth(3, 13);
    layout->addWidget(scopeLabel, 0, 1, Qt::AlignVCenter);
    layout->addWidget(dropDownIcon, 0, 3, Qt::AlignCenter);

    QList<QPair<int, QString>> entries;
    // QMap iterates by ascending key, so the rows run from scope 0 to 3.
    for (auto it = scopes.cbegin(); it != scopes.cend(); ++it)
        entries << qMakePair(it.key(), it.value());
    list = new IntKeyChooser_List(this, entries);
    list->hide();

    connect(this, &Clickable_QLabel::clicked, this, &IntKeyChooser::slot_clicked_btn_drop_down);
}

QString IntKeyChooser::CurrentText() const {
    return scopeLabel->text();
}

void IntKeyChooser::slot_clicked_btn_drop_down() {
    // The list is a pop-up window and needs screen coordinates: a chooser at (300, 100) opens it
    // at (300, 128).
    const QPoint at = mapToGlobal(QPoint(0, 0));
    list->setGeometry(at.x(), at.y() + 28, 65, 80);
    list->show();
}

// The scope is stored before the signal goes out, so a listener that reads CurrentScope() gets the
// new one. Picking the current scope again also emits.
void IntKeyChooser::Slot_item_clicked(int scope) {
    scopeLabel->setText(scopes.value(scope, QStringLiteral("unknown")));
    list->hide();
    currentScope = scope;
    emit signal_menu_button_click(scope);
}

void IntKeyChooser::slot_click_after(QString) {
    list->hide();
}
