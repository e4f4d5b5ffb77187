/*
 * Hands Welcome_Nick the Interior picture folder, text style and greeting text, and adds no
 * behaviour.
 */
#include "IntWelcome_Nick.h"

IntWelcome_Nick::IntWelcome_Nick(QWidget* head)
    : Welcome_Nick(head, QStringLiteral(":images/kiv_interior/hotnews/"),
                   QStringLiteral("color:rgb(250,250,250);font:12px;"), QStringLiteral("您好 , [ 会员名 ]")) {
    setObjectName(QStringLiteral("nick"));
}
