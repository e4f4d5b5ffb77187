#pragma once

#include "MyQLineEdit_B.h"

// MyQLineEdit_B with an icon inside the field (the account and password fields of the login forms).
class MyQLineEdit_C : public MyQLineEdit_B {
    Q_OBJECT
public:
    explicit MyQLineEdit_C(QWidget* parent = nullptr);

    // rect is inside the editor.
    void SetIcon(const QString& picturePath, const QRect& rect);

private:
    QWidget* m_iconArea = nullptr;
};
