#pragma once

#include <QLineEdit>

// The one-line field of the model editors: a fixed size and a thin frame on the popup's background.
class FormMyDialog_LineEdit : public QLineEdit {
    Q_OBJECT
public:
    FormMyDialog_LineEdit(int width, int height, QWidget* parent = nullptr);
};
