#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class QGridLayout;
class QLabel;
class Ui_LongTxtEditer_Detail;

// A one-line summary of a long text with a button that opens the whole text in a framed editor, for reading
// (read-only) or editing. The owner stores an edited text; the editor keeps showing what it was given.
class Ui_LongTxtEditer : public QWidget {
    Q_OBJECT

public:
    Ui_LongTxtEditer(QWidget* parent, int maxLength);
    Ui_LongTxtEditer(QWidget* parent, QString detailTitle, int width, int height, int maxLength);

    void SetText(QString text);
    void SetEditMode(bool readOnly);
    void SetButtonTexts(QString editCaption, QString detailCaption);
    void SetTextStyleSheet(QString style);

signals:
    void signal_this_txt_changed(QString text);

public slots:
    void slot_clicked_btn_edit();

private:
    void Build();
    // Sets the caption and keeps the button's right edge 10 pixels from the editor's, wide enough for it.
    void SetModeCaption(const QString& caption);

    QGridLayout* layout = nullptr;
    QLabel* textLabel = nullptr;
    C_TextButton* modeButton = nullptr;
    Ui_LongTxtEditer_Detail* detailFrame = nullptr;
    QString text;
    bool readOnly = false;
    int maxLength = 0;
    QString detailTitle;
    QString editCaption;
    QString detailCaption;
    int editorWidth = 0;
    int editorHeight = 0;
    int modeButtonWidth = 40;
};
