/*
 * Drives the registration and recovery forms of the sign-in window with simulated keys and clicks,
 * then checks which error lines show and which requests reach the test service. Qt Test calls
 * init() before each test function and each data row, so a case starts from a reset client, a
 * fixed picture-code seed and a new window. A typical case describes its input as a Fields value,
 * lets Fill() show the form and type it in, presses a button through Click(), and compares
 * ShownLines() and the service's recorded requests with the row's expectations. Replies that
 * differ from the usual ones have to be set on the service before the click.
 */
#include "C_LocalImageVerificationCode.h"
#include "login/LoginErrorInfo.h"
#include "login/LoginFindPsw.h"
#include "login/LoginRegister.h"
#include "LoginWindowTestSupport.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "UI_SendVerifyCodeButton.h"
#include "WorkerCallsSettled.h"

#include <QLineEdit>
#include <QRandomGenerator>

using namespace loginwindow;

namespace {

// PictureCode() and init() must use the same seed: the tests compute the expected picture code
// instead of reading it from the window.
constexpr quint32 kSeed = 20240611;

// The picture code a form's button holds from its start, for the seed above.
QString PictureCode() {
    // A QRandomGenerator built from a given seed yields the same sequence each time. The match
    // with the button's code therefore also depends on drawing five values in order and reducing
    // each by % 10; another draw or another reduction here would make the good fields fail the
    // picture check.
    QRandomGenerator generator(kSeed);
    QString code;
    for (int i = 0; i < 5; ++i)
        code += QString::number(generator.generate() % 10);
    return code;
}

// Changes just the last of the five digits: a code ending in 0 ends in 1 instead, and any other
// ending becomes 0. The result keeps its length and is sure to differ, so it fails the comparison
// and not a length check.
QString WrongPictureCode() {
    QString code = PictureCode();
    code[4] = code[4] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    return code;
}

// What a test types into a form; a null text leaves the editor alone.
struct Fields {
    // GoodRegistration() and GoodRecovery() fill this struct by position, so reordering or
    // inserting members silently moves their values to other editors.
    QString phone;
    QString picture;
    QString sms;
    QString password;
    QString repeat;
    bool agree = false;
};

} // namespace

// Lets Fields travel through QTest::addColumn and QFETCH, which store values as QVariant. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fields)

// The registration form (1) and the password-recovery form (2) of the sign-in window, against the login
// role of the test service.
class TestLoginForms : public LoginWindowTest {
    Q_OBJECT

    LoginScreen* m_window = nullptr;

    // The cast gives both branches of the conditional operator one common pointer type. Any value
    // other than 1 selects the recovery form.
    QWidget* Form(int form) {
        return form == 1 ? static_cast<QWidget*>(m_window->RegisterForm()) : m_window->RecoveryForm();
    }

    // Replaces an editor's text by key events, so the editor handles it as user input. The old
    // text is selected and deleted first, since keyClicks() would otherwise add to it. The test is
    // for null, not empty: a QString() leaves the editor untouched, whereas a non-null empty
    // string would clear it.
    static void Type(QWidget* form, const char* name, const QString& text) {
        if (text.isNull())
            return;
        auto* edit = Child<QLineEdit>(form, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Shows the form before typing, because coming back to a form empties fields. The repeat
    // editor is used for the recovery form alone and the agreement switch for registration alone.
    // The switch gets a single click, which relies on it being unticked when the form appears.
    QWidget* Fill(int form, const Fields& f) {
        m_window->ShowForm(form);
        QWidget* w = Form(form);
        Type(w, "phoneEdit", f.phone);
        Type(w, "pictureCodeEdit", f.picture);
        Type(w, "smsCodeEdit", f.sms);
        Type(w, "passwordEdit", f.password);
        if (form == 2)
            Type(w, "repeatEdit", f.repeat);
        if (form == 1 && f.agree)
            QTest::mouseClick(Child<My_button>(w, "agreementSwitch"), Qt::LeftButton);
        return w;
    }

    // Clicks the button and waits for what its service call answers.
    static void Click(QWidget* form, const char* button) {
        // A QVERIFY that fails in a helper returns from the helper only: the test is recorded as
        // failed, but the caller still runs its next line.
        QTest::mouseClick(Child<QWidget>(form, button), Qt::LeftButton);
        QVERIFY(WorkerCallsSettled());
    }

    // The error lines shown, as "index:text".
    static QStringList ShownLines(QWidget* form) {
        // Looks up error0 to error6 and skips an index the form does not have. isVisible() also
        // requires visible parents, so a hidden form yields an empty list. A visible line without
        // text still counts and appears as its index and a colon, such as "6:".
        QStringList shown;
        for (int i = 0; i < 7; ++i) {
            auto* line = form->findChild<LoginErrorInfo*>(QStringLiteral("error%1").arg(i));
            if (line && line->isVisible())
                shown << QStringLiteral("%1:%2").arg(i).arg(line->text());
        }
        return shown;
    }

    // The repeat stays null because Fill() does not type it for registration. The "&" in the
    // password would split a form-encoded body if it were sent unescaped, so comparing "pwd1" with
    // the typed password covers the encoding too.
    static Fields GoodRegistration() {
        return {QStringLiteral("13900002222"), PictureCode(), QStringLiteral("123456"),
                QStringLiteral("Pass&word1"),  QString(),     true};
    }
    // Password and repeat are equal here; a row that changes only one of them also creates a
    // mismatch between the two.
    static Fields GoodRecovery() {
        return {QStringLiteral("13800001111"), PictureCode(),
                QStringLiteral("654321"),      QStringLiteral("NewPass12"),
                QStringLiteral("NewPass12"),   false};
    }

private slots:
    // Runs once, ahead of the first init(). A failure recorded here keeps Qt Test from running the
    // test functions.
    void initTestCase() { SetUpClient(); }

    void init() {
        // The reset comes first because it deletes the window the page manager still holds. The
        // seed must be set before a form is built, since a form's button holds its picture code
        // from the start.
        ResetClient();
        C_LocalImageVerificationCode::SetRandomSeed(kSeed);
        m_window = new LoginScreen;
        m_window->show();
    }

    void cleanupTestCase() { C_LocalImageVerificationCode::SetRandomSeed(0); }

    // The forms come with the first link that asks for one, each once, in front of nothing it covered
    // before: the links below the sign-in panel stay above them.
    void formsBuiltOnFirstUse() {
        // Looks the forms up by object name rather than through RegisterForm() or RecoveryForm(),
        // so the check does not itself ask the window for a form.
        QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("registerForm")));
        QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("recoveryForm")));
        m_window->m_Back_password();
        QWidget* recovery = m_window->findChild<QWidget*>(QStringLiteral("recoveryForm"));
        QVERIFY(recovery && recovery->isVisible());
        QVERIFY(!m_window->findChild<QWidget*>(QStringLiteral("registerForm")));
        m_window->m_Register();
        QWidget* registration = m_window->RegisterForm();
        QVERIFY(registration->isVisible());
        QVERIFY(!recovery->isVisible());
        QCOMPARE(m_window->RecoveryForm(), recovery);
        QCOMPARE(m_window->findChildren<LoginRegister*>().size(), 1);
        // For sibling widgets Qt keeps children() in stacking order, with later entries drawn on
        // top. Registration is built second here and must still come before the recovery form, so
        // plain creation order would not pass. A link that is not among the children gives -1 and
        // fails its comparison.
        const QObjectList order = m_window->children();
        const auto at = [&order](const char* name) {
            for (int i = 0; i < order.size(); ++i)
                if (order.at(i)->objectName() == QLatin1String(name))
                    return i;
            return -1;
        };
        QVERIFY(at("registerForm") < at("recoveryForm"));
        QVERIFY(at("recoveryForm") < at("registerLink"));
        QVERIFY(at("recoveryForm") < at("recoveryLink"));
    }

    // The first failing check shows its line, in the forms' order, and nothing is sent; confirming does not
    // check the picture code again.
    void checksInTheirOrder_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("request");
        const QString ten = QStringLiteral("1380000111");
        const QString send = QStringLiteral("sendCodeButton");
        const QString confirm = QStringLiteral("confirmButton");
        Fields r = GoodRegistration();
        // Copies the current base fields and applies one row's change to the copy. It captures r
        // by reference, so once r is reassigned to GoodRecovery() further down, the same lambda
        // builds the recovery rows.
        auto reg = [&r](auto change) {
            Fields f = r;
            change(f);
            return f;
        };
        QTest::newRow("register: send, short phone") << 1 << reg([&](Fields& f) { f.phone = ten; }) << send
                                                     << QStringList{"1:错误的手机号"} << QByteArray();
        QTest::newRow("register: send, four-character picture code")
            << 1 << reg([](Fields& f) { f.picture = QStringLiteral("1234"); }) << send
            << QStringList{"3:图片验证码错误"} << QByteArray();
        QTest::newRow("register: send, wrong picture code")
            << 1 << reg([](Fields& f) { f.picture = WrongPictureCode(); }) << send
            << QStringList{"3:图片验证码错误"} << QByteArray();
        // Breaks three things at once: a ten-digit phone, no SMS code and no agreement. Only the
        // phone line may show, which pins the phone check as the first.
        QTest::newRow("register: confirm, short phone first") << 1 << reg([&](Fields& f) {
            f.phone = ten;
            f.sms = QString();
            f.agree = false;
        }) << confirm << QStringList{"1:错误的手机号"} << QByteArray();
        QTest::newRow("register: confirm, no SMS code") << 1 << reg([](Fields& f) {
            f.sms = QString();
            f.password = QStringLiteral("short");
        }) << confirm << QStringList{"4:请填入短信验证码"}
                                                        << QByteArray();
        QTest::newRow("register: confirm, seven-character password") << 1 << reg([](Fields& f) {
            f.password = QStringLiteral("Pass&w1");
            f.agree = false;
        }) << confirm << QStringList{"2:请输入密码(长度8-22)"} << QByteArray();
        QTest::newRow("register: confirm, agreement not ticked")
            << 1 << reg([](Fields& f) { f.agree = false; }) << confirm << QStringList{"5:您还未同意用户协议"}
            << QByteArray();
        QTest::newRow("register: confirm ignores the picture code")
            << 1 << reg([](Fields& f) { f.picture = WrongPictureCode(); }) << confirm << QStringList()
            << QByteArray("/login/register");

        r = GoodRecovery();
        QTest::newRow("recover: send, short phone") << 2 << reg([&](Fields& f) { f.phone = ten; }) << send
                                                    << QStringList{"0:错误的手机号"} << QByteArray();
        QTest::newRow("recover: send, wrong picture code")
            << 2 << reg([](Fields& f) { f.picture = WrongPictureCode(); }) << send
            << QStringList{"3:图片验证码错误"} << QByteArray();
        QTest::newRow("recover: confirm, short phone first") << 2 << reg([&](Fields& f) {
            f.phone = ten;
            f.sms = QString();
        }) << confirm << QStringList{"0:错误的手机号"} << QByteArray();
        QTest::newRow("recover: confirm, no SMS code") << 2 << reg([](Fields& f) {
            f.sms = QString();
            f.password = QStringLiteral("short");
        }) << confirm << QStringList{"4:请填入验证码"} << QByteArray();
        QTest::newRow("recover: confirm, seven-character password")
            << 2 << reg([](Fields& f) { f.password = QStringLiteral("NewPas1"); }) << confirm
            << QStringList{"1:请输入密码(长度8-22)"} << QByteArray();
        QTest::newRow("recover: confirm, repeat differs in case")
            << 2 << reg([](Fields& f) { f.repeat = QStringLiteral("newPass12"); }) << confirm
            << QStringList{"2:2次输入的密码有误，请重新输入"} << QByteArray();
        // Both texts are exactly 22 characters, the upper limit, and have to be accepted. The
        // trailing "%20" belongs to the path the recovery form requests and must stay in the
        // expected string.
        QTest::newRow("recover: confirm, 22 characters")
            << 2 << reg([](Fields& f) { f.password = f.repeat = QStringLiteral("A123456789b123456789cd"); })
            << confirm << QStringList() << QByteArray("/login/forgetPwd%20");
    }
    void checksInTheirOrder() {
        QFETCH(int, form);
        QFETCH(Fields, fields);
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, request);
        QWidget* w = Fill(form, fields);
        Click(w, button.toLatin1().constData());
        QCOMPARE(ShownLines(w), shown);
        // An empty path in the row means that no request at all may arrive, whatever its path.
        // Otherwise exactly one request must go to the path, carrying the typed password as
        // "pwd1".
        if (request.isEmpty()) {
            QCOMPARE(service.requestCount(), 0);
        } else {
            const auto sent = service.requestsTo(request);
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent[0].formFields().value(QStringLiteral("pwd1")), fields.password);
        }
    }

    // The service refuses. A failed SMS-code request: the registration form says a code problem in its own
    // words, the recovery form shows the service's text as it is. A refused registration or password change
    // shows the service's "errMsg": elided in the registration form, whole in the recovery form; without
    // one, the registration line shows only its mark and the recovery line "未知错误".
    void serviceRefusals_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("shown");
        const QString send = QStringLiteral("sendCodeButton");
        const QString confirm = QStringLiteral("confirmButton");
        QTest::newRow("register code, about the code")
            << 1 << send << QByteArray("/login/register/sendCode")
            << QStringLiteral("login/refusals/register-code-sms.json")
            << QStringList{"4:获取验证码失败，请重试"};
        QTest::newRow("register code, anything else, elided")
            << 1 << send << QByteArray("/login/register/sendCode")
            << QStringLiteral("login/refusals/register-code.json")
            << QStringList{"1:该手机号已经注册过了，请直接登..."};
        QTest::newRow("recover code, about the code, unchanged")
            << 2 << send << QByteArray("/login/forgetPwd/sendCode%20")
            << QStringLiteral("login/refusals/forgetPwd-code.json") << QStringList{"0:验证码发送失败"};
        QTest::newRow("register, with errMsg")
            << 1 << confirm << QByteArray("/login/register") << QStringLiteral("login/refusals/register.json")
            << QStringList{"6:该手机号已经注册过了，请直接登..."};
        QTest::newRow("register, without errMsg")
            << 1 << confirm << QByteArray("/login/register")
            << QStringLiteral("login/refusals/register-no-errmsg.json") << QStringList{"6:"};
        QTest::newRow("recover, with errMsg")
            << 2 << confirm << QByteArray("/login/forgetPwd%20")
            << QStringLiteral("login/refusals/forgetPwd.json")
            << QStringList{"5:短信验证码不正确或者已经过期，请重新获取短信验证码"};
        QTest::newRow("recover, without errMsg")
            << 2 << confirm << QByteArray("/login/forgetPwd%20")
            << QStringLiteral("login/refusals/forgetPwd-no-errmsg.json") << QStringList{"5:未知错误"};
    }
    void serviceRefusals() {
        QFETCH(int, form);
        QFETCH(QString, button);
        QFETCH(QByteArray, path);
        QFETCH(QString, fixture);
        QFETCH(QStringList, shown);
        // The refusal must be in place before Click(), which sends the request and waits for its
        // answer.
        service.setReply(path, FixtureReply(fixture), "POST");
        QWidget* w = Fill(form, form == 1 ? GoodRegistration() : GoodRecovery());
        Click(w, button.toLatin1().constData());
        QCOMPARE(service.requestsTo(path).size(), 1);
        QCOMPARE(ShownLines(w), shown);
        // A refusal keeps the user on the form, and the send button stays clickable because only a
        // successful code request starts the cool-down.
        QVERIFY(w->isVisible());
        QVERIFY(Child<UI_SendVerifyCodeButton>(w, "sendCodeButton")->IsClickable());
        // Every line shown has its mark, also the one without a text.
        for (auto* line : w->findChildren<LoginErrorInfo*>())
            if (line->isVisible())
                QVERIFY(line->findChild<QWidget*>(QStringLiteral("errorMark"))->isVisible());
    }

    // A successful SMS-code request starts the cool-down; a successful registration or password change
    // returns to the sign-in form with the phone as the user name and no password.
    void successReturnsToSignIn_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QByteArray>("codePath");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("register") << 1 << QByteArray("/login/register/sendCode")
                                  << QByteArray("/login/register");
        QTest::newRow("recover") << 2 << QByteArray("/login/forgetPwd/sendCode%20")
                                 << QByteArray("/login/forgetPwd%20");
    }
    void successReturnsToSignIn() {
        QFETCH(int, form);
        QFETCH(QByteArray, codePath);
        QFETCH(QByteArray, path);
        // Fetched before Fill() builds a form: the forms have a "passwordEdit" of their own, and
        // findChild() searches the whole window, so a later lookup could return the wrong editor.
        // The old text makes the final check for an empty password meaningful.
        auto* password = Child<QLineEdit>(m_window, "passwordEdit");
        password->setText(QStringLiteral("old-password"));
        const Fields fields = form == 1 ? GoodRegistration() : GoodRecovery();
        QWidget* w = Fill(form, fields);
        Click(w, "sendCodeButton");
        QCOMPARE(service.requestsTo(codePath).size(), 1);
        QCOMPARE(ShownLines(w), QStringList());
        // Retries because the button may become unclickable slightly after the request has
        // settled.
        QTRY_VERIFY(!Child<UI_SendVerifyCodeButton>(w, "sendCodeButton")->IsClickable());

        Click(w, "confirmButton");
        // For registration, one match requires requestsTo() to compare whole paths:
        // "/login/register" is also the beginning of "/login/register/sendCode", which was
        // requested above.
        QCOMPARE(service.requestsTo(path).size(), 1);
        QVERIFY(!w->isVisible());
        QVERIFY(Child<QWidget>(m_window, "signInPanel")->isVisible());
        QCOMPARE(Child<QLineEdit>(m_window, "userEdit")->text(), fields.phone);
        // QString comparison treats null and empty as equal, so QString() matches the text of a
        // cleared editor.
        QCOMPARE(password->text(), QString());
    }

    // The requests run on a worker: a click while its button's request is on its way sends nothing more,
    // and the outcome shows when the answer comes.
    void secondClickWhileAsking_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("path");
        const QString send = QStringLiteral("sendCodeButton");
        const QString confirm = QStringLiteral("confirmButton");
        QTest::newRow("register code") << 1 << send << QByteArray("/login/register/sendCode");
        QTest::newRow("register") << 1 << confirm << QByteArray("/login/register");
        QTest::newRow("recover code") << 2 << send << QByteArray("/login/forgetPwd/sendCode%20");
        QTest::newRow("recover") << 2 << confirm << QByteArray("/login/forgetPwd%20");
    }
    void secondClickWhileAsking() {
        QFETCH(int, form);
        QFETCH(QString, button);
        QFETCH(QByteArray, path);
        QWidget* w = Fill(form, form == 1 ? GoodRegistration() : GoodRecovery());
        // Holding starts before the first click, so the answer cannot arrive between the two
        // clicks.
        service.holdReplies(path);
        QWidget* clicked = Child<QWidget>(w, button.toLatin1().constData());
        // Uses mouseClick() directly because Click() would wait for an answer that is being held
        // back. Waiting for heldCount() to reach 1 proves that the request is on its way before
        // the second click.
        QTest::mouseClick(clicked, Qt::LeftButton);
        QTRY_COMPARE(service.heldCount(), 1);
        QTest::mouseClick(clicked, Qt::LeftButton);
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(service.requestsTo(path).size(), 1);
        // The outcome depends on the button: a code request leads to the cool-down, a confirmation
        // hides the form.
        if (button == QLatin1String("sendCodeButton"))
            QTRY_VERIFY(!Child<UI_SendVerifyCodeButton>(w, "sendCodeButton")->IsClickable());
        else
            QVERIFY(!w->isVisible());
    }

    // Registration asks for both the phone and the picture code before its send button looks ready; the
    // recovery form for the phone alone.
    void sendButtonReadiness_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<bool>("readyOnPhone");
        QTest::newRow("register") << 1 << false;
        QTest::newRow("recover") << 2 << true;
    }
    void sendButtonReadiness() {
        QFETCH(int, form);
        QFETCH(bool, readyOnPhone);
        m_window->ShowForm(form);
        QWidget* w = Form(form);
        auto* button = Child<UI_SendVerifyCodeButton>(w, "sendCodeButton");
        // Readiness is read from this colour in the button's style sheet, so changing the colour
        // there means changing it here.
        const QString ready = QStringLiteral("234,234,234");
        QVERIFY(!button->styleSheet().contains(ready));
        Type(w, "phoneEdit", QStringLiteral("13800001111"));
        QCOMPARE(button->styleSheet().contains(ready), readyOnPhone);
        // Any five characters will do, since readiness does not depend on the code being right.
        // Shortening the phone to seven digits afterwards must remove the ready look although the
        // picture code is still filled in.
        Type(w, "pictureCodeEdit", QStringLiteral("12345"));
        QVERIFY(button->styleSheet().contains(ready));
        Type(w, "phoneEdit", QStringLiteral("1380000"));
        QVERIFY(!button->styleSheet().contains(ready));
    }

    // Coming back to a form empties it; the recovery form keeps the typed picture code and its line.
    void resetOnReturn_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("pictureKept");
        QTest::addColumn<QStringList>("shownKept");
        QTest::newRow("register") << 1 << QString() << QStringList();
        // A null pictureKept stands for an emptied editor; this row expects both the wrong code
        // and its error line to survive the return.
        QTest::newRow("recover") << 2 << WrongPictureCode() << QStringList{"3:图片验证码错误"};
    }
    void resetOnReturn() {
        QFETCH(int, form);
        QFETCH(QString, pictureKept);
        QFETCH(QStringList, shownKept);
        Fields fields = form == 1 ? GoodRegistration() : GoodRecovery();
        // The wrong code makes the send click fail on the picture check, which leaves an error
        // line whose fate after the return can be compared.
        fields.picture = WrongPictureCode();
        QWidget* w = Fill(form, fields);
        Click(w, "sendCodeButton");
        QCOMPARE(ShownLines(w), QStringList{"3:图片验证码错误"});
        // Form 0 is the sign-in form; leaving for it and coming back is what triggers the reset.
        m_window->ShowForm(0);
        m_window->ShowForm(form);
        QCOMPARE(Child<QLineEdit>(w, "phoneEdit")->text(), QString());
        QCOMPARE(Child<QLineEdit>(w, "passwordEdit")->text(), QString());
        QCOMPARE(Child<QLineEdit>(w, "smsCodeEdit")->text(), QString());
        QCOMPARE(Child<QLineEdit>(w, "pictureCodeEdit")->text(), pictureKept);
        QCOMPARE(ShownLines(w), shownKept);
        // Fill() ticked the agreement earlier, so this checks the state the return leaves behind,
        // not that of a new form.
        if (form == 1)
            QCOMPARE(Child<My_button>(w, "agreementSwitch")->GetState(), 1);
        // The sign-in form's avatar and register link are hidden while a form shows.
        QVERIFY(!Child<QWidget>(m_window, "avatarFrame")->isVisible());
        QVERIFY(!Child<QWidget>(m_window, "registerLink")->isVisible());
        QVERIFY(Child<QWidget>(m_window, "recoveryLink")->isVisible());
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated .moc has to be included after the class.
QTEST_MAIN(TestLoginForms)
#include "tst_forms.moc"
