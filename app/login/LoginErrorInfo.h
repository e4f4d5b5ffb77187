#pragma once

#include <QLabel>
#include <QString>

// A red error line of the sign-in forms, with the error mark at its left edge. The line hides itself
// whenever it is given an empty text.
class LoginErrorInfo : public QLabel {
    Q_OBJECT
public:
    explicit LoginErrorInfo(QWidget* parent);

    void SetErrorText(const QString& text);
    // The same as SetErrorText; the forms call show() after it, so a line given an empty text still shows
    // its mark.
    void ShowErrorText(const QString& text);
    void SetStyle(const QString& style);
};
