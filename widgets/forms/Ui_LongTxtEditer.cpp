#include "Ui_LongTxtEditer.h"

#include "C_TextButton.h"
#include "UiHelpers.h"
#include "Ui_LongTxtEditer_Detail.h"

#include <QGridLayout>
#include <QLabel>

Ui_LongTxtEditer::Ui_LongTxtEditer(QWidget* parent, int maxLen)
    : QWidget(parent), maxLength(maxLen), detailTitle(QStringLiteral("项目介绍-详情:")),
      editCaption(QStringLiteral("编辑")), detailCaption(QStringLiteral("详情")), editorWidth(680),
      editorHeight(60) {
    Build();
}

Ui_LongTxtEditer::Ui_LongTxtEditer(QWidget* parent, QString title, int width, int height, int maxLen)
    : QWidget(parent), maxLength(maxLen), detailTitle(title), editorWidth(width), editorHeight(height) {
    Build();
}

void Ui_LongTxtEditer::Build() {
    setFixedSize(editorWidth, editorHeight);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    textLabel->setWordWrap(true);
    textLabel->setFixedSize(editorWidth - 10, editorHeight);
    layout->addWidget(textLabel, 0, 0);
    modeButton = new C_TextButton(this);
    modeButton->setObjectName(QStringLiteral("modeButton"));
    modeButton->setFixedSize(40, 26);
    modeButton->setStyleSheet(QStringLiteral("color:rgb(64,145,208);font:bold 12px;"));
    modeButton->SetText(editCaption);
    modeButton->move(editorWidth - 60, editorHeight - 31);
    modeButton->raise();
    connect(modeButton, &C_TextButton::clicked, this, &Ui_LongTxtEditer::slot_clicked_btn_edit);
    detailFrame =
        new Ui_LongTxtEditer_Detail(500, 300, detailTitle, QStringLiteral(":images/kiv/tasks/popup/"), this);
    detailFrame->setObjectName(QStringLiteral("detailFrame"));
    detailFrame->hide();
}

void Ui_LongTxtEditer::SetText(QString fullText) {
    text = fullText;
    const QString simple = text.simplified();
    modeButton->setHidden(simple.size() < maxLength && readOnly);
    textLabel->setText(text.size() > maxLength ? ElideToWidth(simple, maxLength - 3) : simple);
}

void Ui_LongTxtEditer::SetEditMode(bool readOnlyMode) {
    readOnly = readOnlyMode;
    modeButton->SetText((readOnly ? detailCaption : editCaption) + QStringLiteral(">>"));
    detailFrame->SetBarHidden(readOnly);
}

void Ui_LongTxtEditer::SetButtonTexts(QString edit, QString detail) {
    editCaption = edit;
    detailCaption = detail;
    modeButton->SetText(editCaption + QStringLiteral(">>"));
    const int n = editCaption.size();
    modeButton->setFixedWidth(12 * n + 15);
    modeButton->setGeometry(editorWidth - 12 * n - 25, editorHeight - 31, 12 * n + 15, 26);
}

void Ui_LongTxtEditer::SetTextStyleSheet(QString style) {
    textLabel->setStyleSheet(style);
}

void Ui_LongTxtEditer::slot_clicked_btn_edit() {
    detailFrame->SetPlainText(text);
    detailFrame->setGeometry(QRect(textLabel->mapToGlobal(QPoint(0, 0)) + QPoint(5, 65), QSize(500, 300)));
    detailFrame->show();
}
