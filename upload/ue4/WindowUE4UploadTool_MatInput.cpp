/*
 * Turns the fields of one material into a JSON text and back. SetMaterialData fills the fields
 * from such a text; slot_click_ok checks them in order, builds the object and emits it under its
 * ID. The form is reused between materials, so confirming and cancelling both empty it and unlock
 * the ID before hiding it. In the form the file list is one string with "||" after each path, and
 * it becomes a JSON array on confirmation.
 */
#include "WindowUE4UploadTool_MatInput.h"
#include "Ue4StyledJson.h"
#include "UiHelpers.h"
#include "WindowUE4UploadTool_SelectBatchPathEdit.h"
#include "WindowUE4UploadTool_SelectPathLineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <json/reader.h>
#include <json/value.h>

namespace {

const QString kUe4Filter = QStringLiteral("UE4 Files (*.uasset)");

// Reads a missing member, or one that is not a string, as an empty text. The argument has to be a
// JSON object or null, as jsoncpp does not allow lookup by key in other values; the const
// reference keeps a lookup from adding the member.
QString TextOf(const Json::Value& object, const char* key) {
    const Json::Value& value = object[key];
    return value.isString() ? QString::fromStdString(value.asString()) : QString();
}

} // namespace

WindowUE4UploadTool_MatInput::WindowUE4UploadTool_MatInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WindowUE4UploadTool_MatInput"));
    InitThisUI();
    connect(m_okButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatInput::slot_click_ok);
    connect(m_cancelButton, &QPushButton::clicked, this, &WindowUE4UploadTool_MatInput::slot_click_cancel);
}

void WindowUE4UploadTool_MatInput::InitThisUI() {
    SetBackgroundColorAlpha(this, 0, 0, 0, 180, 0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("matInputFrame"));
    SetBackgroundColor(m_frame, 223, 223, 223, 0);

    m_idLabel = new QLabel(QStringLiteral("ID(限50位非中文):"), m_frame);
    m_idLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_idEdit = new QLineEdit(m_frame);
    m_idEdit->setObjectName(QStringLiteral("matIdEdit"));
    // The validator matches the whole text, so nothing but letters and digits can be typed. Empty
    // text counts as unfinished rather than wrong, which is why slot_click_ok tests for it.
    m_idEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9]+$")), m_idEdit));
    m_idLayout = new QGridLayout();
    ZeroGridLayoutSpacing(m_idLayout);
    m_idLayout->setColumnMinimumWidth(0, WindowUE4UploadTool_SelectPathLineEdit::kLabelWidth);
    m_idLayout->setColumnMinimumWidth(1, 10);
    m_idLayout->setColumnStretch(2, 1);
    // As wide on the right as a row without its button.
    m_idLayout->setColumnMinimumWidth(3, 20);
    m_idLayout->addWidget(m_idLabel, 0, 0);
    m_idLayout->addWidget(m_idEdit, 0, 2);

    m_nameEdit = new WindowUE4UploadTool_SelectPathLineEdit(m_frame);
    m_nameEdit->setObjectName(QStringLiteral("matNameEdit"));
    m_nameEdit->SetLabelText(QStringLiteral("名字"));
    m_iconEdit = new WindowUE4UploadTool_SelectPathLineEdit(m_frame, kUe4Filter);
    m_iconEdit->setObjectName(QStringLiteral("matIconEdit"));
    m_iconEdit->SetLabelText(QStringLiteral("icon文件(ue4格式)"));

    m_filesLabel = new QLabel(QStringLiteral("文件列表(ue4格式):"), m_frame);
    m_filesLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_fileList = new WindowUE4UploadTool_SelectBatchPathEdit(m_frame);
    m_fileList->setObjectName(QStringLiteral("matFileList"));
    m_fileList->SetFilter(kUe4Filter);
    m_filesHint = new QLabel(QStringLiteral("(通过拖拽文件输入,多个文件之间自动会用 || 符号分隔)"), m_frame);
    m_filesLayout = new QGridLayout();
    ZeroGridLayoutSpacing(m_filesLayout);
    m_filesLayout->setColumnMinimumWidth(0, WindowUE4UploadTool_SelectPathLineEdit::kLabelWidth);
    m_filesLayout->setColumnMinimumWidth(1, 10);
    m_filesLayout->setColumnStretch(2, 1);
    m_filesLayout->setColumnMinimumWidth(3, 20);
    m_filesLayout->addWidget(m_filesLabel, 0, 0);
    m_filesLayout->addWidget(m_fileList, 0, 2);
    m_filesLayout->addWidget(m_filesHint, 1, 2);

    m_okButton = new QPushButton(QStringLiteral("确定"), m_frame);
    m_okButton->setObjectName(QStringLiteral("matOkButton"));
    m_cancelButton = new QPushButton(QStringLiteral("取消"), m_frame);
    m_cancelButton->setObjectName(QStringLiteral("matCancelButton"));
    m_buttonsLayout = new QGridLayout();
    m_buttonsLayout->setColumnStretch(0, 1);
    m_buttonsLayout->addWidget(m_okButton, 0, 1);
    m_buttonsLayout->addWidget(m_cancelButton, 0, 2);
    m_buttonsLayout->setColumnMinimumWidth(3, 10);

    m_frameLayout = new QGridLayout(m_frame);
    ZeroGridLayoutSpacing(m_frameLayout);
    m_frameLayout->addLayout(m_idLayout, 0, 0);
    m_frameLayout->addWidget(m_nameEdit, 1, 0);
    m_frameLayout->addWidget(m_iconEdit, 2, 0);
    m_frameLayout->addLayout(m_filesLayout, 3, 0);
    for (int row = 0; row < 4; ++row)
        m_frameLayout->setRowMinimumHeight(row, 30);
    m_frameLayout->setRowMinimumHeight(4, 10);
    // Row 6 is empty and takes the spare height, which keeps the buttons at the bottom edge.
    m_frameLayout->setRowStretch(6, 1);
    m_frameLayout->setRowMinimumHeight(7, 10);
    m_frameLayout->addLayout(m_buttonsLayout, 8, 0);
    m_frameLayout->setRowMinimumHeight(8, 40);

    m_layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setContentsMargins(50, 50, 50, 50);
    m_layout->addWidget(m_frame, 0, 0);
}

void WindowUE4UploadTool_MatInput::SetMaterialData(const QString& json) {
    Json::Value material;
    // The isObject test comes before the lookups because valid JSON may also be an array, in which
    // a key cannot be looked up.
    if (!Json::Reader().parse(json.toStdString(), material, false) || !material.isObject())
        return;
    m_idEdit->setText(TextOf(material, "mat_id"));
    m_nameEdit->SetText(TextOf(material, "mat_name"));
    m_iconEdit->SetText(TextOf(material, "mat_icon"));
    // Two paths give "D:/a.uasset||D:/b.uasset||", with the same separator that drops add, so a
    // later drop can simply follow and slot_click_ok reads both alike.
    QString files;
    const Json::Value& paths = material["path_list"];
    if (paths.isArray())
        for (const Json::Value& entry : paths)
            files += TextOf(entry, "mat_path") + QStringLiteral("||");
    m_fileList->SetText(files);
}

// A disabled QLineEdit still returns its text, so slot_click_ok reads the locked ID as usual.
// ClearInputs lifts the lock.
void WindowUE4UploadTool_MatInput::LockId() {
    m_idEdit->setEnabled(false);
}

void WindowUE4UploadTool_MatInput::ClearInputs() {
    m_idEdit->setEnabled(true);
    m_idEdit->clear();
    m_nameEdit->Clear();
    m_iconEdit->Clear();
    m_fileList->Clear();
}

// The message box blocks until it is closed; the caller then returns with the form open and its
// entries kept.
void WindowUE4UploadTool_MatInput::Refuse(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("错误："), text, QMessageBox::Ok);
}

void WindowUE4UploadTool_MatInput::slot_click_ok() {
    if (m_idEdit->text().isEmpty()) {
        Refuse(QStringLiteral("请输入合适的ID"));
        return;
    }
    if (m_nameEdit->GetText().simplified().isEmpty()) {
        Refuse(QStringLiteral("名字输入不合适，请检查"));
        return;
    }
    if (!m_iconEdit->IsValidPath()) {
        Refuse(QStringLiteral("icon文件输入不合适，请检查"));
        return;
    }
    if (m_fileList->GetText().simplified().isEmpty()) {
        Refuse(QStringLiteral("文件列表输入不合适，请检查"));
        return;
    }
    Json::Value paths(Json::arrayValue);
    // The closing separator yields an empty last part, and drops put a line break in front of
    // later paths: "D:/a.uasset||", a line break and "D:/b.uasset||" split into three parts, of
    // which two become entries. simplified() serves the emptiness test alone; blanks in a path are
    // stored as they are.
    for (QString part : m_fileList->GetText().split(QStringLiteral("||"))) {
        part.remove(QLatin1Char('\n'));
        if (part.simplified().isEmpty())
            continue;
        Json::Value entry;
        entry["mat_path"] = part.toStdString();
        paths.append(entry);
    }
    Json::Value material;
    material["mat_id"] = m_idEdit->text().toStdString();
    material["mat_name"] = m_nameEdit->GetText().simplified().toStdString();
    material["mat_icon"] = m_iconEdit->GetText().simplified().toStdString();
    material["path_list"] = paths;
    // Emitted before ClearInputs, which would otherwise leave an empty ID to send. The ID passed
    // as the key is the same one that mat_id holds inside the text.
    emit signal_change(m_idEdit->text(), QString::fromStdString(Ue4StyledJson::Write(material)));
    ClearInputs();
    hide();
}

// Clearing matters here as well: an ID still locked from a modification would block the entry of
// the next new material.
void WindowUE4UploadTool_MatInput::slot_click_cancel() {
    ClearInputs();
    hide();
}
