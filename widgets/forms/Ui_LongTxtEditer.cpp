/*
 * Shows a shortened text in a label, with a button over its lower right corner that opens the full
 * text in a pop-up. SetText keeps the original and displays a version with its line breaks and
 * extra spaces removed. Saving in the pop-up comes out as signal_this_txt_changed without changing
 * the stored text, so the owner calls SetText to show the new one. Call SetEditMode before
 * SetText, which uses the mode to decide whether the button is needed.
 */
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

// Leaves both captions empty; SetButtonTexts supplies them.
Ui_LongTxtEditer::Ui_LongTxtEditer(QWidget* parent, QString title, int width, int height, int maxLen)
    : QWidget(parent), maxLength(maxLen), detailTitle(title), editorWidth(width), editorHeight(height) {
    Build();
}

// Runs from the constructor bodies, since it needs the sizes, title and captions already set.
void Ui_LongTxtEditer::Build() {
    setFixedSize(editorWidth, editorHeight);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    textLabel->setWordWrap(true);
    textLabel->setFixedSize(editorWidth - 10, editorHeight);
    layout->addWidget(textLabel, 0, 0);
    modeButton = new C_TextButton(this);
    modeButton->setObjectName(QStringLiteral("modeButton"));
    modeButton->setStyleSheet(QStringLiteral("color:rgb(64,145,208);font:bold 12px;"));
    SetModeCaption(editCaption);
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
    // With maxLength 50 and no extra spaces, a read-only text of 49 characters hides the button.
    // One of 50 keeps it and is shown whole, and one of 60 is shortened with a limit of 47.
    modeButton->setHidden(simple.size() < maxLength && readOnly);
    textLabel->setText(text.size() > maxLength ? ElideToWidth(simple, maxLength - 3) : simple);
}

void Ui_LongTxtEditer::SetEditMode(bool readOnlyMode) {
    readOnly = readOnlyMode;
    SetModeCaption((readOnly ? detailCaption : editCaption) + QStringLiteral(">>"));
    // Without the save button, the pop-up has no way to send a text back.
    detailFrame->SetBarHidden(readOnly);
}

void Ui_LongTxtEditer::SetButtonTexts(QString edit, QString detail) {
    editCaption = edit;
    detailCaption = detail;
    modeButtonWidth = 12 * editCaption.size() + 15;
    // Shows the edit caption in either mode, so SetEditMode(true) must follow for the detail
    // caption to appear.
    SetModeCaption(editCaption + QStringLiteral(">>"));
}

void Ui_LongTxtEditer::SetModeCaption(const QString& caption) {
    modeButton->SetText(caption);
    // The width allows 12 pixels a character; a font whose ">" is wider must not cut the caption.
    modeButton->ensurePolished();
    // Measured after polishing, because the style sheet's bold font does not count before that.
    const int width = qMax(modeButtonWidth, modeButton->fontMetrics().horizontalAdvance(caption) + 2);
    modeButton->setFixedSize(width, 26);
    modeButton->move(editorWidth - 10 - width, editorHeight - 31);
}

void Ui_LongTxtEditer::SetTextStyleSheet(QString style) {
    textLabel->setStyleSheet(style);
}

void Ui_LongTxtEditer::slot_clicked_btn_edit() {
    // Reloaded on each opening, so edits that were not saved are dropped.
    detailFrame->SetPlainText(text);
    detailFrame->setGeometry(QRect(textLabel->mapToGlobal(QPoint(0, 0)) + QPoint(5, 65), QSize(500, 300)));
    detailFrame->show();
}
