#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

class QLabel;

// A one-line editor with its own grey placeholder label, shown only while the editor is empty and has no
// focus.
class MyQLineEdit_B : public QLineEdit {
    Q_OBJECT
public:
    explicit MyQLineEdit_B(QWidget* parent = nullptr);

    void SetPlaceholderLabel(const QString& text, const QString& styleSheet, const QRect& rect);
    void SetPlaceholder(const QString& text);

signals:
    void signal_this_txt_changed(QString text);

public slots:
    void slot_this_txt_changed(QString text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    QLabel* m_placeholder = nullptr;
};
