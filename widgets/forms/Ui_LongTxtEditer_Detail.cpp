/*
 * Puts a text edit into the framed pop-up. When the base class's save slot calls OnOk, the text
 * travels through signal_change_status straight into the owner's own signal.
 */
#include "Ui_LongTxtEditer_Detail.h"

#include "UiHelpers.h"
#include "Ui_LongTxtEditer.h"

#include <QGridLayout>
#include <QTextEdit>

Ui_LongTxtEditer_Detail::Ui_LongTxtEditer_Detail(int width, int height, QString title, QString barPictureDir,
                                                 Ui_LongTxtEditer* owner)
    : Ui_BarWidgetFrame(width, height, title, barPictureDir, owner), editor(owner) {
    contentWidget = new QWidget(this);
    contentGrid = new QGridLayout(contentWidget);
    ZeroGridLayoutSpacing(contentGrid);
    textEdit = new QTextEdit(contentWidget);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    contentGrid->addWidget(textEdit, 0, 0);
    SetContentWidget(contentWidget);
    // Joins signal to signal. The owner is still in its constructor here, so it should only be
    // connected to, not called.
    connect(this, &Ui_LongTxtEditer_Detail::signal_change_status, editor,
            &Ui_LongTxtEditer::signal_this_txt_changed);
}

// Also clears the undo history, so undo cannot bring back an earlier text.
void Ui_LongTxtEditer_Detail::SetPlainText(QString text) {
    textEdit->setPlainText(text);
}

void Ui_LongTxtEditer_Detail::SetEditStyleSheet(QString style) {
    textEdit->setStyleSheet(style);
}

// Emits even when nothing was changed; formatting is lost in the plain text.
void Ui_LongTxtEditer_Detail::OnOk() {
    emit signal_change_status(textEdit->toPlainText());
}
