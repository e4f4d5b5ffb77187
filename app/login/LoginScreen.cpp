// Building the sign-in window, its switches, the forms and dragging.
#include "LoginScreen.h"
#include "AppResources.h"
#include "AppSetting.h"
#include "C_TextButton.h"
#include "CommonDataDriver.h"
#include "FileUtility.h"
#include "LoginFindPsw.h"
#include "LoginRegister.h"
#include "Login_DataDriver.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "StringConvert.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_LoginSourceChooser.h"
#include "ZB_Stting.h"

#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace {
// The width also places the window buttons and separators, which are counted from the right edge;
// the panels, links and forms use fixed coordinates and would not follow a change.
constexpr int kWidth = 280;
constexpr int kHeight = 700;
constexpr int kPollMs = 200;

// The leading dot limits the rule to MyQLineEdit_B itself and leaves classes derived from it
// alone.
const char kInputStyle[] =
    ".MyQLineEdit_B{background: transparent;background-image: "
    "url(:images/kiv_interior/login/bg_login_input.png);"
    "padding: 0 8px;border: 1px solid rgb(135,135,135);border-radius: 2.5px;selection-background-color: "
    "darkgray;}";

// The underline marks the texts that ConnectUi wires to a form; the support line is made without
// it.
QString LinkText(const QString& caption, bool underlined) {
    return QStringLiteral("<font color='#B7B7B7' style=' font-size:12px; '>%1</font>")
        .arg(underlined ? QStringLiteral("<u>") + caption + QStringLiteral("</u>") : caption);
}

// A two-frame switch at the given place of the input area.
My_button_Style_B* MakeSwitch(QWidget* parent, const char* name, int x) {
    auto* button = new My_button_Style_B(2, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(QStringLiteral(":/images/kiv/login_2/btn_check_choose.png"));
    // State 1 is off and 2 is on for both switches; LoadSavedLogin and the click handlers rely on
    // the same pair.
    button->SetState(1);
    button->SetPassMouseEvents(true);
    button->move(x, 150);
    return button;
}

// The caption is a picture, not text, and shares y 150 with the switches so that both stand on one
// row.
QLabel* MakeCaption(QWidget* parent, const char* name, int x, const QString& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, 150, 50, 15);
    label->setPixmap(QPixmap(picture));
    return label;
}

// A window button centred in its 31 x 24 place at the top right.
My_button* MakeWindowButton(QWidget* parent, const char* name, const QString& picture, int x) {
    auto* button = new My_button(2, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(picture);
    const QRect place(x, 2, 31, 24);
    // The move reads the button's width and height, so whatever sizes the button has to come
    // before it. For the close button x is 247 and the centre of the place is (262, 13); a 20 x 20
    // button would go to (253, 4).
    button->move(place.center() - QPoint(button->width() / 2, button->height() / 2) + QPoint(1, 1));
    return button;
}

QWidget* MakeSeparator(QWidget* parent, int x) {
    auto* separator = new QWidget(parent);
    separator->setGeometry(x, 1, 2, 27);
    SetBackgroundImage(separator, QStringLiteral(":images/kiv/common/bg_separated.png"), 0, false);
    return separator;
}

MyQLineEdit_B* MakeInput(QWidget* parent, const char* name, int y, const QString& placeholder) {
    auto* edit = new MyQLineEdit_B(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(30, y, 224, 30);
    edit->setStyleSheet(QString::fromLatin1(kInputStyle));
    edit->SetPlaceholder(placeholder);
    return edit;
}
} // namespace

// LoadSavedLogin writes into the edits and switches and depends on the connections between them,
// so it has to follow InitUi.
LoginScreen::LoginScreen() : MoveWidget_Base(nullptr) {
    InitAppResources();
    InitUi();
    // One timer for the window's life: every sign-in is followed by the same ticks.
    m_timerId = startTimer(kPollMs);
    setWindowTitle(QStringLiteral("登录"));
    UiDriverManager::Instance()->RegisterPage(this, 4);
    LoadSavedLogin();
}

LoginScreen::~LoginScreen() {
    // Zero means that no timer runs, which is also what startTimer returns when it fails.
    if (m_timerId != 0)
        killTimer(m_timerId);
}

// Looked up afresh at each call. LoadSavedLogin and ForgetPasswordUnlessRemembered both take null
// to mean that nothing is remembered.
ZB_Stting* LoginScreen::Config() {
    CommonDataDriver* common = CommonDataDriver::Registered();
    return common ? common->GetSysSetting() : nullptr;
}

void LoginScreen::InitUi() {
    setObjectName(QStringLiteral("LoginScreen"));
    setFixedSize(kWidth, kHeight);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowIcon(QIcon(QStringLiteral(":/images/kiv/kiv.ico")));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenRect = screen->availableGeometry();
    // The available area leaves out the taskbar: with 1920 x 1040 the window goes to x (1920 -
    // 280) / 2 = 820 and y (1040 - 700) / 2 = 170.
    move((m_screenRect.width() - kWidth) / 2, (m_screenRect.height() - kHeight) / 2);
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/login/bg_login.png"), 0, false);
    SetRoundedMask(this, 3);
    setFocusPolicy(Qt::StrongFocus);

    m_logo = new QWidget(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setGeometry(10, 10, 95, 12);
    SetBackgroundImage(m_logo, QStringLiteral(":images/kiv_interior/login/ic_logo.png"), 0, false);

    m_avatarFrame = new QWidget(this);
    m_avatarFrame->setObjectName(QStringLiteral("avatarFrame"));
    m_avatarFrame->setGeometry(88, 120, 116, 116);
    SetBackgroundImage(m_avatarFrame, QStringLiteral(":/images/kiv/login_2/bg_avatar.png"), 0, false);

    m_closeButton = MakeWindowButton(
        this, "closeButton", QStringLiteral(":/images/kiv/common/btn_close_window_2.png"), kWidth - 33);
    m_miniButton = MakeWindowButton(this, "minimiseButton",
                                    QStringLiteral(":images/kiv/common/btn_mini_window_2.png"), kWidth - 66);
    // The separators fill the gaps beside the buttons' places. The close button's place starts at
    // 247 and the first separator covers 245 and 246; the minimise button's place runs from 214 to
    // 244 and the second separator covers 212 and 213.
    MakeSeparator(this, kWidth - 35);
    MakeSeparator(this, kWidth - 68);

    BuildSignInPanel();

    m_registerLink = new C_TextButton(this);
    m_registerLink->setObjectName(QStringLiteral("registerLink"));
    m_registerLink->setGeometry(20, 640, 128, 15);
    m_registerLink->SetText(LinkText(QStringLiteral("还没有账号? 免费注册"), true));
    m_recoveryLink = new C_TextButton(this);
    m_recoveryLink->setObjectName(QStringLiteral("recoveryLink"));
    m_recoveryLink->setGeometry(210, 670, 60, 15);
    m_recoveryLink->SetText(LinkText(QStringLiteral("找回密码"), true));
    // The group number is a deployment value of config.ini.
    const QString group =
        AppSetting::Instance()->GetString(QStringLiteral("config"), QStringLiteral("login/support_group"));
    m_supportLine = new C_TextButton(this);
    m_supportLine->setObjectName(QStringLiteral("supportLine"));
    m_supportLine->setGeometry(20, 670, 146, 15);
    m_supportLine->SetText(LinkText(QStringLiteral("技术支持QQ群:%1").arg(group), false));

    // Key 0 is the sign-in form. PlaceForm adds keys 1 and 2 once those forms are built, so until
    // then ShowForm's loop meets only this one.
    m_forms.insert(0, m_signInPanel);
    // Comes last because connect needs the widgets created above.
    ConnectUi();
}

// Positions inside are relative to the panel, which starts at y 255 of the window: the user edit
// at 50 appears at 305.
void LoginScreen::BuildSignInPanel() {
    m_signInPanel = new QWidget(this);
    m_signInPanel->setObjectName(QStringLiteral("signInPanel"));
    m_signInPanel->setGeometry(0, 255, 280, 250);
    // Fills the whole panel, and the busy panel later gets the same rectangle, so the two cover
    // the same place.
    m_inputArea = new QWidget(m_signInPanel);
    m_inputArea->setObjectName(QStringLiteral("inputArea"));
    m_inputArea->setGeometry(0, 0, 280, 250);

    m_sourceChooser = new Ui_LoginSourceChooser(m_inputArea);
    m_sourceChooser->setObjectName(QStringLiteral("sourceChooser"));
    m_sourceChooser->setGeometry(30, 0, 224, 30);

    m_userEdit = MakeInput(m_inputArea, "userEdit", 50, QStringLiteral("请输入用户名/电子邮箱"));
    m_passwordEdit = MakeInput(m_inputArea, "passwordEdit", 100, QStringLiteral("密码"));
    QFont font = m_passwordEdit->font();
    font.setPointSize(10);
    m_passwordEdit->setFont(font);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    m_rememberSwitch = MakeSwitch(m_inputArea, "rememberSwitch", 30);
    MakeCaption(m_inputArea, "rememberCaption", 55, QStringLiteral(":/images/kiv/login_2/bg_remember.png"));
    m_autoStartSwitch = MakeSwitch(m_inputArea, "autoStartSwitch", 178);
    MakeCaption(m_inputArea, "autoStartCaption", 200, QStringLiteral(":/images/kiv/login_2/bg_auto.png"));

    m_loginButton = new My_button(2, m_inputArea);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->SetImageFile(QStringLiteral(":images/kiv_interior/login/btn_login.png"));
    m_loginButton->SetPassMouseEvents(true);
    m_loginButton->move(30, 185);

    m_errorLine = new QLabel(m_inputArea);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setWordWrap(true);
    // Ends at y 250, the panel's bottom edge; a long message wraps within these 32 pixels and gets
    // no more height.
    m_errorLine->setGeometry(30, 218, 220, 32);
}

// Built by the first sign-in: the window's first paint does not show it. Made last among the sign-in panel's
// children, it lies above the input area as if it had been built with it.
void LoginScreen::BuildBusyPanel() {
    // Makes repeated calls harmless, so a caller can simply ask for the panel before using it.
    if (m_busyPanel)
        return;
    m_busyPanel = new QWidget(m_signInPanel);
    m_busyPanel->setObjectName(QStringLiteral("busyPanel"));
    m_busyPanel->setStyleSheet(QStringLiteral("background: transparent;"));
    m_busyPanel->setGeometry(0, 0, 280, 250);
    auto* grid = new QGridLayout(m_busyPanel);
    ZeroGridLayoutSpacing(grid);
    // Row 1 holds the greeting, row 3 the busy text with its animation, and row 2 is the gap of 20
    // between them. Only row 4 stretches, so it takes the spare height and keeps the lines at the
    // top.
    grid->setRowStretch(0, 0);
    grid->setRowMinimumHeight(1, 17);
    grid->setRowMinimumHeight(2, 20);
    grid->setRowMinimumHeight(3, 17);
    grid->setRowStretch(4, 1);

    m_greetingLine = new QLabel(m_busyPanel);
    m_greetingLine->setObjectName(QStringLiteral("greetingLine"));
    m_greetingLine->setText(QStringLiteral("Hi,用户"));
    grid->addWidget(m_greetingLine, 1, 0, Qt::AlignCenter);

    auto* busyRow = new QWidget(m_busyPanel);
    busyRow->setObjectName(QStringLiteral("busyRow"));
    busyRow->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* rowGrid = new QGridLayout(busyRow);
    ZeroGridLayoutSpacing(rowGrid);
    rowGrid->setColumnStretch(0, 1);
    rowGrid->setColumnStretch(1, 1);
    m_busyText = new QLabel(busyRow);
    m_busyText->setObjectName(QStringLiteral("busyText"));
    m_busyText->setText(QStringLiteral("您正在登录"));
    rowGrid->addWidget(m_busyText, 0, 0);
    m_busyAnimation = new My_button(3, busyRow);
    m_busyAnimation->setObjectName(QStringLiteral("busyAnimation"));
    m_busyAnimation->SetImageFile(QStringLiteral(":/images/kiv/login/btn_doing_login.png"));
    m_busyAnimation->SetClickable(false);
    rowGrid->addWidget(m_busyAnimation, 0, 1);
    grid->addWidget(busyRow, 3, 0, Qt::AlignCenter);
    // The explicit hide matters: Qt shows a child along with its parent unless the child was
    // hidden itself, so the panel would otherwise appear when ShowForm brings the sign-in panel
    // back.
    m_busyPanel->hide();
}

void LoginScreen::ConnectUi() {
    // m_Login also has an int overload, so the one without arguments has to be picked by
    // qOverload. The button and the Enter key in the password edit start the same sign-in.
    connect(m_loginButton, &My_button::clicked, this, qOverload<>(&LoginScreen::m_Login));
    connect(m_passwordEdit, &QLineEdit::returnPressed, this, qOverload<>(&LoginScreen::m_Login));
    connect(m_registerLink, &C_TextButton::clicked, this, &LoginScreen::m_Register);
    connect(m_recoveryLink, &C_TextButton::clicked, this, &LoginScreen::m_Back_password);
    // Queued, so that the page manager's after-login slot, queued on the same thread just before, runs first.
    connect(this, &LoginScreen::send_message, this, &LoginScreen::m_message, Qt::QueuedConnection);
    connect(this, &LoginScreen::signal_call_login_after_succ, UiDriverManager::Instance(),
            &UiDriverManager::slot_call_login_after_succ, Qt::QueuedConnection);
    connect(m_closeButton, &My_button::clicked, this, &LoginScreen::m_close);
    connect(m_miniButton, &My_button::clicked, this, &LoginScreen::m_show_mini);
    // textChanged, unlike textEdited, also fires for setText, so an account filled in by code
    // empties the password just as typing does.
    connect(m_userEdit, &QLineEdit::textChanged, this, &LoginScreen::username_change);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &LoginScreen::password_change);
    connect(m_rememberSwitch, &My_button::clicked, this, &LoginScreen::m_click_remember_password);
    connect(m_autoStartSwitch, &My_button::clicked, this, &LoginScreen::m_click_auto_start);
}

void LoginScreen::LoadSavedLogin() {
    std::string account;
    std::string password;
    bool remembered = false;
    bool autoStart = false;
    if (ZB_Stting* config = Config()) {
        // The account is filled in whether or not "remember" is on; only the password depends on
        // it. IsAutoLogin serves here as the "remember" choice: it sets that switch and decides
        // whether the password is read at all.
        account = config->GetLastEmail();
        remembered = config->IsAutoLogin();
        if (remembered)
            password = config->GetLastPassword();
        autoStart = config->IsAutoStart();
    }
    m_rememberSwitch->SetState(remembered ? 2 : 1);
    SetUserAndPassword(account, password);
    m_autoStartSwitch->SetState(autoStart ? 2 : 1);
    m_errorLine->clear();
    m_sourceChooser->LoadSavedSource();
}

// If the user edit already holds this account, no change signal comes and username_change does not
// run. The password edit is still overwritten, so an empty password clears it either way.
void LoginScreen::SetUserAndPassword(std::string account, std::string password) {
    m_userEdit->setText(FromLocal8Bit(QByteArray::fromStdString(account)));
    m_passwordEdit->setText(FromLocal8Bit(QByteArray::fromStdString(password)));
}

// The account goes through the same conversion as in SetUserAndPassword, so a text put there by
// that method compares equal. The comparison is exact, including case and blanks.
bool LoginScreen::HoldsOnlyAccount(const std::string& account) const {
    return m_userEdit->text() == FromLocal8Bit(QByteArray::fromStdString(account)) && m_passwordEdit->text().isEmpty();
}

void LoginScreen::ForgetPasswordUnlessRemembered() {
    ZB_Stting* config = Config();
    // Without a configuration there is no sign that the user wanted the password kept, so it is
    // cleared as well.
    if (!config || !config->IsAutoLogin())
        m_passwordEdit->clear();
}

void LoginScreen::ChooseLoginSource(int source) {
    m_sourceChooser->Slot_login_source_choosed(source);
}

// The two forms are built when first asked for: most starts never show them, and building them would hold
// up the window's first paint. Each takes the place in the stacking it had among the window's children.
LoginRegister* LoginScreen::RegisterForm() {
    if (!m_registerForm) {
        m_registerForm = new LoginRegister(this);
        PlaceForm(m_registerForm, "registerForm", 1);
        // Connected inside the branch that builds the form, so later calls do not add a second
        // connection that would run the slot twice.
        connect(m_registerForm, &LoginRegister::signal_go_to_login_clicked, this,
                &LoginScreen::Slot_SwitchToLogin);
    }
    return m_registerForm;
}

LoginFindPsw* LoginScreen::RecoveryForm() {
    if (!m_recoveryForm) {
        m_recoveryForm = new LoginFindPsw(this);
        PlaceForm(m_recoveryForm, "recoveryForm", 2);
        connect(m_recoveryForm, &LoginFindPsw::signal_go_to_login_clicked, this,
                &LoginScreen::Slot_SwitchToLogin);
    }
    return m_recoveryForm;
}

// Puts a new form into the window hidden; ShowForm decides when it appears. It covers y 160 to
// 670, so the recovery link and the support line, both starting at 670, stay free below it.
void LoginScreen::PlaceForm(QWidget* form, const char* name, int key) {
    form->setObjectName(QString::fromLatin1(name));
    form->setGeometry(0, 160, 280, 510);
    form->hide();
    form->stackUnder(m_registerLink);
    // Keeps one stacking order whichever form is built first: registration, then recovery, then
    // the register link on top. If recovery came first, registration is moved beneath it here; if
    // registration came first, placing recovery directly under the link already puts it above.
    if (m_recoveryForm && form != m_recoveryForm)
        form->stackUnder(m_recoveryForm);
    m_forms.insert(key, form);
}

void LoginScreen::ShowForm(int form) {
    // The form has to be built before the loop, since building it is what enters it into m_forms.
    if (form == 1)
        RegisterForm();
    else if (form == 2)
        RecoveryForm();
    for (auto it = m_forms.cbegin(); it != m_forms.cend(); ++it)
        it.value()->setVisible(it.key() == form);
    // The registration and recovery forms start empty at each showing; the sign-in form keeps its
    // texts.
    if (form == 1)
        m_registerForm->ClearUi();
    else if (form == 2)
        m_recoveryForm->ClearUi();
    // The avatar frame and the register link lie partly or wholly inside the area the other two
    // forms take, so they are shown only with the sign-in form.
    const bool signIn = form != 1 && form != 2;
    m_avatarFrame->setVisible(signIn);
    m_registerLink->setVisible(signIn);
}

void LoginScreen::m_Register() {
    ShowForm(1);
}

void LoginScreen::m_Back_password() {
    ShowForm(2);
}

void LoginScreen::Slot_SwitchToLogin(QString text) {
    ShowForm(0);
    // An 11-digit phone number from a finished registration passes and replaces the user name,
    // which also empties the password edit. The empty text sent by the registration form's "sign
    // in now" link changes nothing.
    if (text.size() > 10)
        m_userEdit->setText(text);
}

void LoginScreen::m_close() {
    // While a sign-in is running the close button does nothing; afterwards the page manager, not
    // this window, ends the program's pages.
    if (Login_DataDriver::Instance()->IsLoggingIn())
        return;
    UiDriverManager::Instance()->Qclose();
}

void LoginScreen::m_show_mini() {
    showMinimized();
}

void LoginScreen::username_change(QString) {
    // The password belongs to the account it was entered for, so changing even one character of
    // the name drops it.
    m_passwordEdit->clear();
}

void LoginScreen::password_change(QString) {}

void LoginScreen::m_click_remember_password() {
    // on is the state after the click: 1 becomes 2 and is reported as true, 2 becomes 1 and is
    // reported as false.
    const bool on = m_rememberSwitch->GetState() == 1;
    m_rememberSwitch->SetState(on ? 2 : 1);
    UiDriverManager::Instance()->SetMiniSetting(on);
}

void LoginScreen::m_click_auto_start() {
    const bool on = m_autoStartSwitch->GetState() == 1;
    m_autoStartSwitch->SetState(on ? 2 : 1);
    // The start entry and the setting are changed together. At the next start LoadSavedLogin sets
    // the switch from the configuration's IsAutoStart and does not look at the entry.
    if (on)
        WriteAutoStartRunKey();
    else
        DeleteAutoStartRunKey();
    UiDriverManager::Instance()->SetMiniSettingFlag(on);
}

void LoginScreen::m_notlogin() {
    // m_busyText is null until the panel exists, so it has to be built before the text is set.
    // Only the text changes here; a hidden panel stays hidden.
    BuildBusyPanel();
    m_busyText->setText(QStringLiteral(
        "<font color='#ffffff' style=' font-weight:500; font-size:14px; '>正在取消登录   </font>"));
}

void LoginScreen::m_Modify_password() {}

void LoginScreen::m_Not_Login_Help() {}

// A frameless window has no title bar to drag, so press, move and release are handed to the
// handlers inherited from MoveWidget_Base, which need the three together to follow a drag.
void LoginScreen::mousePressEvent(QMouseEvent* event) {
    OnMousePress(event);
}

void LoginScreen::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event);
}

void LoginScreen::mouseReleaseEvent(QMouseEvent* event) {
    OnMouseRelease(event);
}
