#pragma once

#include "Ui_BarWidgetFrame.h"

class QGridLayout;
class QTextEdit;
class Ui_LongTxtEditer;

// The whole long text in a framed editor; "保存" hands the edited text to the editor's owner.
class Ui_LongTxtEditer_Detail : public Ui_BarWidgetFrame {
    Q_OBJECT

public:
    Ui_LongTxtEditer_Detail(int width, int height, QString title, QString barPictureDir,
                            Ui_LongTxtEditer* editor);

    void SetPlainText(QString text);
    void SetEditStyleSheet(QString style);
    void OnOk() override;

signals:
    void signal_change_status(QString text);

private:
    QGridLayout* contentGrid = nullptr;
    QWidget* contentWidget = nullptr;
    QTextEdit* textEdit = nullptr;
    Ui_LongTxtEditer* editor = nullptr;
};
