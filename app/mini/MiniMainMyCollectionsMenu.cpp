/*
 * Builds a menu of three clickable rows and turns a click into the sub-page code that belongs to
 * the row. The rows are made by a widget library and reached by method name through Qt's
 * meta-object system, so their class is not needed here. A click arrives in slot_this_clicked,
 * which marks the row and then emits its code. The row index ties everything together: it is the
 * position in kRows, the id in the row's data model and the key of both maps.
 */
#include "MiniMainMyCollectionsMenu.h"
#include "CallByName.h"
#include "IF_WidgetMaker.h"
#include "MenuItemDataModel.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {

const char* const kRowClass = "SideBar_ViewTable_RowItem_Son";

struct Row {
    const char* text;
    int code;
};

// The codes do not follow the row order (index 1 gives 31604, index 2 gives 31603), so a code has
// to be looked up and cannot be computed from the index.
const Row kRows[3] = {{"我的相册", 31601}, {"我的本地模型", 31604}, {"我的未分类模型", 31603}};

} // namespace

MiniMainMyCollectionsMenu::MiniMainMyCollectionsMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MiniMainMyCollectionsMenu"));
    setFixedSize(280, 499);
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowMinimumHeight(0, 25);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowStretch(2, 0);
    // The empty grid row 3 takes the spare height, which keeps the back button, the line and the
    // rows packed at the top.
    m_grid->setRowStretch(3, 1);
    m_rows = new QVBoxLayout();
    ZeroBoxLayoutSpacing(m_rows);
    for (int index = 0; index < 3; ++index) {
        // The row receives a raw pointer to this entry, while m_entries keeps the ownership.
        // Moving the unique_ptr into the vector does not move the object, so the pointer stays
        // valid as long as the menu lives.
        auto entry = std::make_unique<MenuItemDataModel>();
        entry->SetId(index);
        entry->SetName(QString::fromUtf8(kRows[index].text));
        // The side bar's one-line row, made by its library.
        QWidget* row = IF_WidgetMaker::MakePart(QString::fromLatin1(kRowClass), this, 0);
        // The call is resolved by name at run time: a method name or argument type that does not
        // match gives a Qt warning and an unfilled row, not a compile error.
        QMetaObject::invokeMethod(row, "SetItemData", Q_ARG(int, index),
                                  Q_ARG(MenuItemDataModel*, entry.get()), Q_ARG(int, 0));
        row->setObjectName(QStringLiteral("collectionsRow%1").arg(index));
        ConnectByName(row, "signal_this_clicked(int,int,MenuItemDataModel*)", this,
                      "slot_this_clicked(int,int)");
        m_rows->addWidget(row, 32);
        m_entries.push_back(std::move(entry));
        QMutexLocker lock(&m_rowsMutex);
        m_rowByIndex.insert(index, row);
    }
    m_backButton = new My_button(2, this);
    m_backButton->setObjectName(QStringLiteral("btnCollectionsBack"));
    m_backButton->SetImageFile(QStringLiteral(":images/kiv/mini/btn_back.png"));
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("collectionsLine"));
    m_line->setFixedHeight(1);
    SetBackgroundColor(m_line, 64, 75, 93, 0);
    setLayout(m_grid);
    m_grid->addWidget(m_backButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->addWidget(m_line, 1, 0);
    m_grid->addLayout(m_rows, 2, 0);
    connect(m_backButton, &My_button::clicked, this, &MiniMainMyCollectionsMenu::signal_mbtn_back_clicked);
    for (int index = 0; index < 3; ++index)
        m_codeByIndex.insert(index, kRows[index].code);
}

MiniMainMyCollectionsMenu::~MiniMainMyCollectionsMenu() = default;

// An index without a row clears the mark everywhere. The mutex is held during the calls and is not
// recursive, so a row must not call back into GetRow or SetSelectedRow from them.
void MiniMainMyCollectionsMenu::SetSelectedRow(int index) {
    QMutexLocker lock(&m_rowsMutex);
    for (auto it = m_rowByIndex.constBegin(); it != m_rowByIndex.constEnd(); ++it) {
        if (it.key() == index)
            QMetaObject::invokeMethod(it.value(), "SetSelectedIfId", Q_ARG(int, index));
        else
            QMetaObject::invokeMethod(it.value(), "ClearSelected");
    }
}

// Position 1 lies directly after the first row, so a second widget inserted later ends up above
// the earlier one.
void MiniMainMyCollectionsMenu::InsertAfterFirstRow(QWidget* widget) {
    m_rows->insertWidget(1, widget, 0, Qt::AlignTop);
}

// Returns null for an index that has no row.
QWidget* MiniMainMyCollectionsMenu::GetRow(int index) {
    QMutexLocker lock(&m_rowsMutex);
    return m_rowByIndex.value(index);
}

// The mark is set before the signal goes out, so receivers already find the new selection.
void MiniMainMyCollectionsMenu::slot_this_clicked(int first, int index) {
    SetSelectedRow(index);
    emit signal_btn_Iclicked(first, m_codeByIndex.value(index, 0));
}
