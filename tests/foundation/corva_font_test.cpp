// The symbol font resources/CorvaFont.ttf: it loads under the family "CorvaFont", holds a real
// shape for every glyph code the program draws, and leaves the other codes as plain characters.
// With CORVA_FONT_SAMPLE=<file.png> set, a picture of all 256 codes is saved there for a look.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdlib>
#include <set>

#include "foundation/glyphs.h"
#include "platform/program_folder.h"

namespace {

using foundation::GlyphText;

// Codes drawn in the font besides the object, sign and aspect defaults.
struct NamedCode {
  int code;
  const char* what;
};
constexpr NamedCode kOtherGlyphCodes[] = {
    {'#', "retrograde"},         {63, "true mark"},
    {64, "false mark"},          {199, "direction 1"},
    {200, "direction 0"},        {244, "applying / up"},
    {245, "separating / down"},  {246, "configuration holds"},
    {247, "exact moment"},       {254, "constant"},
    {101, "Cupido"},             {104, "Hades"},
    {107, "Zeus"},               {112, "Kronos"},
    {163, "Apollon"},            {172, "Admetos"},
    {178, "Vulkanus"},           {189, "Poseidon"},
    {131, "house 1"},            {133, "house 2"},
    {134, "house 3"},            {135, "house 4"},
    {137, "house 5"},            {138, "house 6"},
    {139, "house 7"},            {141, "house 8"},
    {142, "house 9"},            {143, "house 10"},
    {145, "house 11"},           {146, "house 12"},
};

std::set<int> GlyphCodesInUse() {
  std::set<int> codes;
  for (int slot = 0; slot < foundation::NumObjectSlots; ++slot)
    codes.insert(foundation::DefaultObjectFontSpec(slot).Ch);
  for (int sign = 1; sign <= foundation::NumSigns; ++sign)
    codes.insert(foundation::DefaultSignFontSpec(sign).Ch);
  for (int aspect = 1; aspect <= foundation::MaxAspects; ++aspect)
    codes.insert(foundation::DefaultAspectFontSpec(aspect).Ch);
  for (const NamedCode& c : kOtherGlyphCodes) codes.insert(c.code);
  return codes;
}

QString CodeText(int code) { return QString::fromStdString(GlyphText(static_cast<uint8_t>(code))); }

// Loads the font once per test program; the families it registered.
const QStringList& LoadedFamilies() {
  static const QStringList families = [] {
    const QString file = QString::fromStdString(platform::ResourcesFolder()) + "CorvaFont.ttf";
    const int id = QFontDatabase::addApplicationFont(file);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  }();
  return families;
}

constexpr int kPixelSize = 40;

QFont CorvaFont() {
  QFont font("CorvaFont");
  font.setPixelSize(kPixelSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The plain text font the symbol font is built on, without fallback to other fonts.
QFont PlainFont() {
  QFont font("DejaVu Sans");
  font.setPixelSize(kPixelSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QImage Draw(const QFont& font, const QString& text, int width = 3 * kPixelSize) {
  QImage image(width, 2 * kPixelSize, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(kPixelSize / 4.0, 1.4 * kPixelSize), text);
  return image;
}

int DarkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

// Pixels that differ clearly; the edge shading of a shape drawn a fraction of a pixel apart
// does not count.
int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
  return n;
}

// All 256 codes as a 16 x 16 grid with the code under each character; codes in use on yellow.
QImage SampleSheet(const std::set<int>& inUse) {
  constexpr int cell = 64;
  QImage sheet(16 * cell, 16 * cell, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  QFont glyphFont("CorvaFont");
  glyphFont.setPixelSize(34);
  QFont labelFont("DejaVu Sans");
  labelFont.setPixelSize(10);
  for (int code = 0; code < 256; ++code) {
    const QRect box((code % 16) * cell, (code / 16) * cell, cell, cell);
    if (inUse.count(code)) painter.fillRect(box, QColor(255, 246, 190));
    painter.setPen(Qt::lightGray);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.setFont(glyphFont);
    if (code >= 32) painter.drawText(box.adjusted(0, 2, 0, -14), Qt::AlignCenter, CodeText(code));
    painter.setFont(labelFont);
    painter.setPen(Qt::darkBlue);
    painter.drawText(box.adjusted(0, 0, 0, -2), Qt::AlignHCenter | Qt::AlignBottom,
                     QString::number(code));
  }
  return sheet;
}

class CorvaFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LoadedFamilies(), QStringList{"CorvaFont"})
        << "CorvaFont.ttf missing or not loadable in " << platform::ResourcesFolder();
  }
};

TEST_F(CorvaFontTest, EveryGlyphCodeInUseHasAnOutlineOfItsOwn) {
  QFont exact = CorvaFont();
  exact.setStyleStrategy(QFont::NoFontMerging);
  const QRawFont raw = QRawFont::fromFont(exact);
  ASSERT_TRUE(raw.isValid());
  EXPECT_EQ(raw.familyName(), "CorvaFont");
  for (int code : GlyphCodesInUse()) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(raw.supportsCharacter(QChar(code)));
    const QList<quint32> indexes = raw.glyphIndexesForString(CodeText(code));
    ASSERT_EQ(indexes.size(), 1);
    EXPECT_NE(indexes[0], 0u);
    EXPECT_FALSE(raw.pathForGlyph(indexes[0]).isEmpty());
  }
}

TEST_F(CorvaFontTest, GlyphCodesDrawSymbolsNotThePlainCharacters) {
  const std::set<int> inUse = GlyphCodesInUse();
  if (const QString path = qEnvironmentVariable("CORVA_FONT_SAMPLE"); !path.isEmpty())
    SampleSheet(inUse).save(path);

  const QFont corva = CorvaFont();
  const QFontMetricsF metrics(corva);
  for (int code : inUse) {
    SCOPED_TRACE(code);
    const QString text = CodeText(code);
    const QImage symbol = Draw(corva, text);
    EXPECT_GT(DarkPixels(symbol), 20) << "nothing visible";
    EXPECT_GT(DifferentPixels(symbol, Draw(PlainFont(), text)), 100) << "drawn as plain text";
    // Inside a line the glyph keeps its place: no break, no blank, nothing dropped.
    const QString line = "A" + text + "A";
    EXPECT_NEAR(metrics.horizontalAdvance(line),
                2 * metrics.horizontalAdvance("A") + metrics.horizontalAdvance(text), 0.5);
    EXPECT_EQ(metrics.boundingRect(QRectF(0, 0, 1000, 1000), 0, line).height(),
              metrics.boundingRect(QRectF(0, 0, 1000, 1000), 0, "AA").height());
  }
}

TEST_F(CorvaFontTest, OtherCodesStayThePlainCharacters) {
  ASSERT_TRUE(QFontDatabase::hasFamily("DejaVu Sans")) << "install fonts-dejavu-core";
  const std::set<int> inUse = GlyphCodesInUse();
  // Digits, capitals, the letters that are no glyph code, and the marks of positions and numbers.
  const QString plain = QString::fromUtf8(
      "0123456789ABCHMNQRSXYZbdfilnqstuv°'\".,:;-+=()<>!$%*/ µ·»ÀÄÑÖàù");
  for (const QChar ch : plain) {
    SCOPED_TRACE(QString(ch).toStdString());
    ASSERT_FALSE(inUse.count(ch.unicode()));
    EXPECT_EQ(DifferentPixels(Draw(CorvaFont(), ch), Draw(PlainFont(), ch)), 0);
  }
}

}  // namespace
