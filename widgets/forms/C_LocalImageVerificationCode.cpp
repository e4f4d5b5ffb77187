/*
 * Draws a numeric code as tilted, coloured glyphs over noise points and compares typed text with
 * it. PickCode fills codeChars; Regenerate calls it, drops the old glyph paths and asks for a
 * repaint. The next paintEvent rebuilds the paths through BuildGlyphs and paints them. Later
 * repaints reuse the paths but roll tilt, scale, colour and noise again. Digits and painting draw
 * from the same generator, so under a fixed seed the codes after the first also depend on how
 * often the widget was painted.
 */
#include "C_LocalImageVerificationCode.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace {
// 0 means no fixed seed. Only the constructor reads it, so widgets that already exist keep their
// generator.
quint32 g_testSeed = 0;
} // namespace

void C_LocalImageVerificationCode::SetRandomSeed(quint32 seed) {
    g_testSeed = seed;
}

C_LocalImageVerificationCode::C_LocalImageVerificationCode(QWidget* parent)
    : QWidget(parent), random(g_testSeed ? g_testSeed : QRandomGenerator::system()->generate()) {
    // The digits must come first: PickCode picks from indexes 0 to 9. The alphabet must also be
    // filled before Regenerate runs below.
    for (char c = '0'; c <= '9'; ++c)
        alphabet.append(QString(QChar(c)));
    for (char c = 'a'; c <= 'z'; ++c)
        alphabet.append(QString(QChar(c)));
    for (char c = 'A'; c <= 'Z'; ++c)
        alphabet.append(QString(QChar(c)));
    palette = {Qt::darkRed,     Qt::darkGreen,  Qt::darkBlue, Qt::darkCyan,
               Qt::darkMagenta, Qt::darkYellow, Qt::darkGray};
    Regenerate();
}

C_LocalImageVerificationCode::~C_LocalImageVerificationCode() {
    ReleaseGlyphs();
}

void C_LocalImageVerificationCode::Regenerate() {
    PickCode();
    // Shaping the glyphs costs font work that a hidden form (the client makes its forms at start) need not
    // pay: they are built for the next paint.
    ReleaseGlyphs();
    glyphsBuilt = false;
    update();
}

bool C_LocalImageVerificationCode::Check(const QString& typed) {
    codeText = QStringList(codeChars.mid(0, codeLength)).join(QString());
    return codeText == typed;
}

void C_LocalImageVerificationCode::SetCodeLength(int length) {
    codeLength = length;
}

void C_LocalImageVerificationCode::SetNoisePointCount(int count) {
    noisePointCount = count;
}

void C_LocalImageVerificationCode::PickCode() {
    codeChars.clear();
    // Digits only: the letters of the alphabet are never drawn.
    for (int i = 0; i < codeLength; ++i)
        codeChars.append(alphabet.at(random.generate() % 10));
}

void C_LocalImageVerificationCode::ReleaseGlyphs() {
    qDeleteAll(charPaths);
    charPaths.clear();
    // currentPath only points at the path appended last, which charPaths owns and has just
    // deleted.
    currentPath = nullptr;
}

void C_LocalImageVerificationCode::BuildGlyphs() {
    ReleaseGlyphs();
    QFont font;
    font.setBold(true);
    font.setPixelSize(28);
    const QFontMetrics metrics(font);
    // SetCodeLength may have changed the length since the code was picked, so both bounds are
    // needed.
    for (int i = 0; i < codeLength && i < codeChars.size(); ++i) {
        currentPath = new QPainterPath(QPointF(0, 0));
        const QRect box = metrics.boundingRect(codeChars.at(i));
        // Puts the middle of the glyph at the origin, so that paintEvent turns and scales it about
        // its own centre.
        currentPath->addText(-QPointF(box.center()), font, codeChars.at(i));
        charPaths.append(currentPath);
    }
    glyphsBuilt = true;
}

void C_LocalImageVerificationCode::paintEvent(QPaintEvent* event) {
    if (!glyphsBuilt)
        BuildGlyphs();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, Qt::white);

    painter.save();
    painter.translate(exposed.center().x() - (charPaths.size() / 2) * 6, exposed.center().y());
    // The transform is not reset between glyphs: each tilt, scale and 13-unit step builds on those
    // before it.
    for (QPainterPath* glyph : charPaths) {
        // With maxRotation 8 the angle is 0 to 7 degrees, to either side. The test for 0 avoids a
        // modulo by zero.
        const int angle = maxRotation > 0 ? random.generate() % maxRotation : 0;
        painter.rotate(random.generate() % 2 ? angle : -angle);
        const auto jitter = [this] {
            // With scaleJitter 3 the factor is 0.97, 0.98 or 0.99, so a glyph is never enlarged.
            return scaleJitter > 0
                       ? (static_cast<int>(random.generate() % scaleJitter) - scaleJitter + 100) / 100.0
                       : 1.0;
        };
        const double sx = jitter();
        const double sy = jitter();
        painter.scale(sx, sy);
        painter.fillPath(*glyph, QBrush(palette.at(random.generate() % palette.size())));
        painter.translate(13, 0);
    }
    // Back to plain widget coordinates for the noise points.
    painter.restore();

    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < noisePointCount; ++i) {
        const int y = random.generate() % height();
        const int x = random.generate() % width();
        painter.drawPoint(x, y);
    }
}
