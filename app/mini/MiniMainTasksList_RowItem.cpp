/*
 * Shows one project as a line and works out from its JSON whether the signed-in user created it.
 * SetProjectData has to follow construction, because it supplies the id that the signals carry,
 * the title and the creator flag. That flag governs both showing the delete button and emitting
 * the delete signal. A click reveals the button and reports the id; when the pointer leaves, the
 * button is hidden again unless the line is selected.
 */
#include "MiniMainTasksList_RowItem.h"
#include "JsonParse.h"
#include "Login2_DataDriver.h"
#include "My_button_Style_B.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

MiniMainTasksList_RowItem::MiniMainTasksList_RowItem(Father_Table* table, int)
    : Father_Table_Row(table, true), m_table(table) {
    setObjectName(QStringLiteral("MiniMainTasksList_RowItem"));
    setFixedHeight(24);
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("taskRowInner"));
    m_inner->setFixedHeight(24);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("taskRowTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFixedHeight(22);
    m_title->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_title->setStyleSheet(QStringLiteral("background-color:transparent;color:rgb(228,232,255);font:12px;"));
    m_foldIcon = new My_button_Style_B(2, this);
    m_foldIcon->setObjectName(QStringLiteral("taskRowFold"));
    m_foldIcon->SetImageFile(QStringLiteral(":images/kiv/mini/btn_is_fold.png"));
    m_foldIcon->SetClickable(false);
    m_deleteButton = new My_button(2, this);
    m_deleteButton->setObjectName(QStringLiteral("taskRowDelete"));
    m_deleteButton->SetImageFile(QStringLiteral(":images/kiv/mini/tasks/btn_delete.png"));
    m_deleteButton->SetToolTipText(QStringLiteral("删除该项目"));

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->setColumnStretch(2, 0);
    setLayout(m_grid);
    m_grid->addWidget(m_inner, 0, 1);
    m_innerGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_innerGrid);
    m_innerGrid->setColumnMinimumWidth(1, 30);
    m_innerGrid->setColumnStretch(2, 1);
    m_innerGrid->setColumnMinimumWidth(3, 5);
    m_innerGrid->setColumnMinimumWidth(4, 5);
    m_inner->setLayout(m_innerGrid);
    m_innerGrid->addWidget(m_foldIcon, 0, 1, Qt::AlignCenter);
    m_innerGrid->addWidget(m_title, 0, 2);
    m_innerGrid->addWidget(m_deleteButton, 0, 3);

    connect(this, &ListRowBase::clicked, this, &MiniMainTasksList_RowItem::slot_this_clicked);
    connect(m_foldIcon, &My_button::clicked, this, &MiniMainTasksList_RowItem::slot_this_clicked);
    connect(m_deleteButton, &My_button::clicked, this, &MiniMainTasksList_RowItem::slot_btn_delete_clicked);
    // Hidden from the start: slot_this_clicked shows it once the creator clicks the line.
    m_deleteButton->hide();
}

// The id is stored before parsing, so a line whose text is unusable still reports the right
// project when clicked. The early return leaves title and creator flag as they were, which on a
// new line means no title and false.
void MiniMainTasksList_RowItem::SetProjectData(int projectId, std::string json) {
    m_projectId = projectId;
    Json::Value root;
    if (!ParseJsonUtf8(json, root) || !root.isObject())
        return;
    const QString title = ReplyText::TextOf(root, "title");
    const Json::Value& creator = root["creator"];
    // A missing creator, or one that is not an object, counts as id 0.
    const int creatorId = creator.isObject() ? ReplyText::IntOf(creator, "id") : 0;
    m_title->setText(ElideToWidth(title, 17));
    // The test against 0 keeps a project without a creator from matching a user id that is itself
    // 0.
    m_creator = creatorId != 0 && Login2_DataDriver::Instance()->GetUserId() == creatorId;
}

// This is the text as displayed, after ElideToWidth, so it can be shorter than the project's
// title.
QString MiniMainTasksList_RowItem::GetTitleText() const {
    return m_title->text();
}

void MiniMainTasksList_RowItem::slot_this_clicked() {
    if (m_creator)
        m_deleteButton->show();
    emit signal_this_clicked(m_projectId);
}

// The flag is tested again here, so the delete signal does not depend on the button's visibility
// alone.
void MiniMainTasksList_RowItem::slot_btn_delete_clicked() {
    if (m_creator)
        emit signal_btn_delete_clicked(m_projectId);
}

// The base look is applied first so that this background replaces it. A selected line keeps the
// look it has.
void MiniMainTasksList_RowItem::MouseInLook() {
    Father_Table_Row::MouseInLook();
    if (!selected)
        SetBackgroundImage(this, QStringLiteral(":images/kiv/mini/bg_menu_item_level_3.png"), 0, false);
}

// The early return leaves a selected line both its background and its delete button after the
// pointer has gone.
void MiniMainTasksList_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    if (selected)
        return;
    SetBackgroundImage(this, QString(), 0, false);
    if (m_creator)
        m_deleteButton->hide();
}
