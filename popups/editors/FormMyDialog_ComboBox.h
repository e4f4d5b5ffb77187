#pragma once

#include <QComboBox>

// The choice box of the model editors: a fixed size, a thin frame and the editors' drop-down arrow.
class FormMyDialog_ComboBox : public QComboBox {
    Q_OBJECT
public:
    FormMyDialog_ComboBox(int width, int height, QWidget* parent = nullptr);
};
