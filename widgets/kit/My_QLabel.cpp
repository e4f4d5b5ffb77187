/*
 * Sets one widget attribute at construction, so mouse events skip the label and its children.
 */
#include "My_QLabel.h"

My_QLabel::My_QLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
