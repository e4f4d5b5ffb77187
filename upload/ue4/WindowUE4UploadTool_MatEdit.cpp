/*
 * Keeps the materials of a model package in two places that must agree: m_materials maps an ID to
 * the full JSON text, and m_list shows that text squeezed onto one line with the ID as its
 * tooltip. The tooltip leads from a selected row back to its map entry. Adding and modifying share
 * one entry form, which answers with signal_change; slot_item_change then decides between a new
 * row and a changed one. Hiding the page keeps the data, so GetMaterials can still hand it out
 * afterwards.
 */
#include "WindowUE4UploadTool_MatEdit.h"
#include "UiHelpers.h"
#include "UploadFormParts.h"
#include "WindowUE4UploadTool_MatInput.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

WindowUE4UploadTool_MatEdit::WindowUE4UploadTool_MatEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WindowUE4UploadTool_MatEdit"));
    InitThisUI();
    connect(m_backButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatEdit::slot_click_back_index);
    connect(m_addButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatEdit::slot_click_add_new);
    connect(m_deleteButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatEdit::slot_click_delete);
    connect(m_modifyButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatEdit::slot_click_modify);
}

void WindowUE4UploadTool_MatEdit::InitThisUI() {
    SetBackgroundColorAlpha(this, 0, 0, 0, 200, 0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("matEditFrame"));
    SetBackgroundColor(m_frame, 255, 255, 255, 0);

    m_backButton = new QPushButton(QStringLiteral("返回上传工具首页"), m_frame);
    m_backButton->setObjectName(QStringLiteral("matBackButton"));
    m_title = new QLabel(QStringLiteral(" / 编辑MAT"), m_frame);
    auto* header = new QHBoxLayout();
    ZeroBoxLayoutSpacing(header);
    header->addWidget(m_backButton);
    header->addWidget(m_title);
    header->addStretch(1);

    m_layerLabel = new QLabel(QStringLiteral("单材质包含层数(1-999): "), m_frame);
    m_layerCount = new QLineEdit(QStringLiteral("1"), m_frame);
    m_layerCount->setObjectName(QStringLiteral("matLayerCount"));
    m_layerCount->setFixedWidth(30);
    // The validator blocks keystrokes that cannot lead to 1-999, but an empty field counts as
    // unfinished input and can stay, so GetLayerCountText may return an empty text.
    m_layerCount->setValidator(new QIntValidator(1, 999, m_layerCount));
    auto* layers = new QHBoxLayout();
    ZeroBoxLayoutSpacing(layers);
    layers->addWidget(m_layerLabel);
    layers->addWidget(m_layerCount);
    layers->addStretch(1);

    m_addButton = new QPushButton(QStringLiteral("新增"), m_frame);
    m_addButton->setObjectName(QStringLiteral("matAddButton"));
    m_deleteButton = new QPushButton(QStringLiteral("删除"), m_frame);
    m_deleteButton->setObjectName(QStringLiteral("matDeleteButton"));
    m_modifyButton = new QPushButton(QStringLiteral("编辑"), m_frame);
    m_modifyButton->setObjectName(QStringLiteral("matModifyButton"));
    auto* buttons = new QHBoxLayout();
    ZeroBoxLayoutSpacing(buttons);
    buttons->setSpacing(30);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addWidget(m_modifyButton);
    buttons->addStretch(1);

    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("matList"));

    m_frameLayout = new QGridLayout(m_frame);
    ZeroGridLayoutSpacing(m_frameLayout);
    m_frameLayout->addLayout(header, 0, 0);
    m_frameLayout->addLayout(layers, 1, 0);
    m_frameLayout->addWidget(UploadFormParts::EngravedLine(m_frame, QStringLiteral("matSeparator1")), 2, 0);
    m_frameLayout->addLayout(buttons, 3, 0);
    m_frameLayout->addWidget(UploadFormParts::EngravedLine(m_frame, QStringLiteral("matSeparator2")), 4, 0);
    m_frameLayout->addWidget(m_list, 6, 0);
    m_frameLayout->addWidget(UploadFormParts::EngravedLine(m_frame, QStringLiteral("matSeparator3")), 7, 0);
    // One minimum height per grid row, 0 to 7, together 115 pixels. Row 5 is empty, and row 6, the
    // list, takes the spare height through its stretch.
    const int minimumHeights[] = {30, 30, 10, 30, 10, 0, 0, 5};
    for (int row = 0; row < 8; ++row)
        m_frameLayout->setRowMinimumHeight(row, minimumHeights[row]);
    m_frameLayout->setRowStretch(6, 1);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setContentsMargins(30, 30, 30, 30);
    m_layout->addWidget(m_frame, 0, 0);
}

void WindowUE4UploadTool_MatEdit::OpenMatInput() {
    if (!m_input) {
        m_input = new WindowUE4UploadTool_MatInput(this);
        // Hidden explicitly, or showing the page again would bring the form up with it; the
        // callers show it when it is ready.
        m_input->hide();
        // Connected inside this branch, so that one confirmation reaches slot_item_change once,
        // however often the form is opened.
        connect(m_input, &WindowUE4UploadTool_MatInput::signal_change, this,
                &WindowUE4UploadTool_MatEdit::slot_item_change);
    }
    // No layout manages the form, so it takes the page's current size at each opening.
    m_input->setGeometry(0, 0, width(), height());
    m_input->raise();
}

QString WindowUE4UploadTool_MatEdit::GetLayerCountText() const {
    return m_layerCount->text();
}

void WindowUE4UploadTool_MatEdit::ResetMaterials() {
    m_layerCount->setText(QStringLiteral("1"));
    m_list->clear();
    m_materials.clear();
}

void WindowUE4UploadTool_MatEdit::slot_click_back_index() {
    hide();
}

void WindowUE4UploadTool_MatEdit::slot_click_add_new() {
    OpenMatInput();
    m_input->show();
}

void WindowUE4UploadTool_MatEdit::slot_click_modify() {
    OpenMatInput();
    // With nothing selected the form opens blank and its ID stays editable, as for a new material.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) {
        m_input->SetMaterialData(m_materials.value(selected.first()->toolTip()));
        // A changed ID would come back as an unknown key and add a second entry beside the old
        // one.
        m_input->LockId();
    }
    m_input->show();
}

void WindowUE4UploadTool_MatEdit::slot_click_delete() {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // The tooltip must be read before the item is deleted; deleting a QListWidgetItem also takes
    // it out of its list.
    m_materials.remove(selected.first()->toolTip());
    delete selected.first();
}

void WindowUE4UploadTool_MatEdit::slot_item_change(QString id, QString json) {
    if (m_materials.contains(id)) {
        // The row is found by its old text, so the search must come before the map takes the new
        // one. If M1 is renamed from "Rock" to "Stone", the line holding "Rock" is looked up and
        // overwritten. The text contains mat_id, so rows of different IDs differ.
        const QList<QListWidgetItem*> items =
            m_list->findItems(m_materials.value(id).simplified(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (items.isEmpty())
            return;
        items.first()->setText(json.simplified());
        m_materials.insert(id, json);
        return;
    }
    m_materials.insert(id, json);
    // Passing m_list as the parent appends the row, so rows stand in order of entry while the map
    // is sorted by ID.
    auto* item = new QListWidgetItem(json.simplified(), m_list);
    item->setToolTip(id);
}
