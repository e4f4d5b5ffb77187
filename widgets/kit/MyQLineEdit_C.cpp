/*
 * Lays a picture over the placeholder editor as the background of a child widget.
 */
#include "MyQLineEdit_C.h"

MyQLineEdit_C::MyQLineEdit_C(QWidget* parent) : MyQLineEdit_B(parent) {
    m_iconArea = new QWidget(this);
    m_iconArea->setObjectName(QStringLiteral("iconArea"));
}

void MyQLineEdit_C::SetIcon(const QString& picturePath, const QRect& rect) {
    // The leading dot limits the rule to plain QWidget objects.
    m_iconArea->setStyleSheet(QStringLiteral(".QWidget{background-image: url(%1);}").arg(picturePath));
    m_iconArea->setGeometry(rect);
}
