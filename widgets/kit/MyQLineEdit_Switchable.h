#pragma once

#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;
class QTextEdit;

// A text shown read-only that turns into an editor with save and cancel buttons when clicked (album and
// project names and descriptions). Save confirms without leaving edit mode; a click on the widget beside
// the editor leaves edit mode and drops what was not saved.
//
// Owners call, in this order: the constructor, SetSizes, SetWrap, SetStyles, SetText, SetEditing(false),
// and SetReadOnlyHint where the user may not edit.
class MyQLineEdit_Switchable : public QWidget {
    Q_OBJECT
public:
    explicit MyQLineEdit_Switchable(QWidget* parent = nullptr);
    // The two button pictures are pictureFolder + "btn_ok.png" and + "btn_cancel.png".
    MyQLineEdit_Switchable(const QString& pictureFolder, int buttonStateCount, QWidget* parent = nullptr);

    void SetEditing(bool on);
    void SetText(const QString& text);
    void SetStyles(const QString& editStyle, const QString& viewStyle);
    void SetSizes(int width, int height, int extraWidth, int maxLength);
    void SetWrap(bool on);
    void SetReadOnlyHint(bool on);

signals:
    void signal_this_txt_changed(QString text);
    void clicked();

public slots:
    void slot_this_txt_changed();
    void slot_mbtn_editer_clicked();
    void slot_mbtn_editer_cancel_clicked();
    void slot_this_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_layout = nullptr;
    QTextEdit* m_editor = nullptr;
    My_button* m_saveButton = nullptr;
    My_button* m_cancelButton = nullptr;
    bool m_pressed = false;
    QString m_pictureFolder = QStringLiteral(":images/control_common/");
    int m_buttonStateCount = 1;
    bool m_editing = false;
    QString m_text;
    QString m_editStyle;
    QString m_viewStyle;
    bool m_readOnly = false;
    int m_maxLength = 1000;
};
