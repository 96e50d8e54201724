#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "reports/pdf_writer.h"
#include "support/pdf_text.h"

using namespace tcerj;
using test::executaFerramenta;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

constexpr double kPt = 72.0 / 25.4;

// A file written by the writer, and the words of its pages with their boxes
// in points (pdftotext -bbox).
struct Escrito {
  explicit Escrito(PdfWriter &w) {
    caminho = pasta.filePath(QStringLiteral("w.pdf"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(w.finish());
    f.close();
    const QString html = executaFerramenta(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-bbox"), caminho, QStringLiteral("-")});
    static const QRegularExpression pagina(QStringLiteral("<page "));
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int p = 0;
    for (const QString &pedaco : html.split(pagina).mid(1)) {
      ++p;
      auto it = palavra.globalMatch(pedaco);
      while (it.hasNext()) {
        const auto m = it.next();
        palavras.append({p, m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
      }
    }
  }
  struct Palavra {
    int pagina;
    QString texto;
    QRectF caixa; // pt from the top left
  };
  const Palavra *acha(const QString &t) const {
    for (const Palavra &p : palavras)
      if (p.texto == t)
        return &p;
    return nullptr;
  }
  QTemporaryDir pasta;
  QString caminho;
  QVector<Palavra> palavras;
};

ReportFont arial(double tamanho = 10, bool negrito = false) {
  ReportFont f;
  f.size = tamanho;
  f.bold = negrito;
  return f;
}

TEST(PdfWriter, TextsLandWhereTheirAlignmentPutsThemWithTheirOwnCharacters) {
  PdfWriter w;
  w.beginPage(QSizeF(210, 297));
  const auto v = Qt::AlignVCenter;
  w.text(QRectF(20, 20, 80, 8), arial(), Qt::AlignLeft | v, false, Qt::black, QStringLiteral("esquerda"));
  w.text(QRectF(20, 30, 80, 8), arial(), Qt::AlignHCenter | v, false, Qt::black, QStringLiteral("centro"));
  w.text(QRectF(20, 40, 80, 8), arial(), Qt::AlignRight | v, false, Qt::black, QStringLiteral("1.234,56"));
  // Characters that need escaping in a PDF string, accents, the euro sign of
  // code page 1252 and one it cannot hold.
  w.text(QRectF(20, 50, 170, 8), arial(9, true), Qt::AlignLeft | v, false, Qt::black,
         u("(a)\\b Ação São José d'Ávila € ☃"));
  w.endPage();
  const Escrito e(w);
  const auto *esq = e.acha(QStringLiteral("esquerda"));
  const auto *cen = e.acha(QStringLiteral("centro"));
  const auto *dir = e.acha(QStringLiteral("1.234,56"));
  ASSERT_TRUE(esq && cen && dir) << e.palavras.size();
  EXPECT_NEAR(esq->caixa.left(), 20 * kPt, 0.8);
  EXPECT_NEAR(cen->caixa.center().x(), 60 * kPt, 0.8);
  EXPECT_NEAR(dir->caixa.right(), 100 * kPt, 0.8);
  // Centred in the height of its box.
  EXPECT_NEAR(esq->caixa.center().y(), 24 * kPt, 2.0);
  const QString texto = test::textoDoPdf(e.caminho);
  EXPECT_TRUE(texto.contains(u("(a)\\b Ação São José d'Ávila € ?"))) << texto.toStdString();
  const QString fontes = executaFerramenta(QStringLiteral("pdffonts"), {e.caminho});
  // Both fonts embedded, as subsets.
  EXPECT_EQ(fontes.count(QRegularExpression(QStringLiteral("TrueType\\s+WinAnsi\\s+yes\\s+yes"))), 2)
      << fontes.toStdString();
}

TEST(PdfWriter, ABrokenTextStaysInItsWidthAndExplicitLineEndsBreak) {
  PdfWriter w;
  w.beginPage(QSizeF(210, 297));
  w.text(QRectF(30, 30, 40, 40), arial(), Qt::AlignLeft | Qt::AlignTop, true, Qt::black,
         QStringLiteral("palavras que juntas passam muito da largura da caixa"));
  w.text(QRectF(120, 30, 60, 20), arial(), Qt::AlignLeft | Qt::AlignTop, false, Qt::black,
         QStringLiteral("primeira\nsegunda"));
  w.endPage();
  const Escrito e(w);
  QSet<int> linhas;
  for (const auto &p : e.palavras) {
    if (p.caixa.left() > 100 * kPt)
      continue;
    EXPECT_GE(p.caixa.left(), 30 * kPt - 0.5) << p.texto.toStdString();
    EXPECT_LE(p.caixa.right(), 70 * kPt + 0.5) << p.texto.toStdString();
    linhas.insert(qRound(p.caixa.top()));
  }
  EXPECT_GE(linhas.size(), 3);
  const auto *a = e.acha(QStringLiteral("primeira"));
  const auto *b = e.acha(QStringLiteral("segunda"));
  ASSERT_TRUE(a && b);
  EXPECT_GT(b->caixa.top(), a->caixa.bottom() - 1);
}

// Nothing is drawn outside a text's rectangle: an amount wider than its cell
// keeps one line in a smaller size, aligned as asked; a text broken into more
// lines than the cell holds prints smaller, every line inside; a text that
// fits keeps its size.
TEST(PdfWriter, ATextThatDoesNotFitItsRectanglePrintsSmallerInsideIt) {
  PdfWriter w;
  w.beginPage(QSizeF(210, 297));
  const auto v = Qt::AlignVCenter;
  const QRectF estreita(20, 20, 25, 5), larga(20, 30, 80, 5), baixa(120, 20, 30, 8);
  w.text(estreita, arial(9, true), Qt::AlignRight | v, false, Qt::black, QStringLiteral("-R$ 9.999.999.999.999,99"));
  w.text(larga, arial(9, true), Qt::AlignRight | v, false, Qt::black, QStringLiteral("R$ 1.250.000.000,00"));
  w.text(baixa, arial(9, true), Qt::AlignHCenter | v, true, Qt::black,
         QStringLiteral("Saldo do Período Anterior em Estoque"));
  w.endPage();
  const Escrito e(w);
  const auto dentro = [](const QRectF &mm, const QRectF &pt) {
    return QRectF(mm.topLeft() * kPt, mm.size() * kPt).adjusted(-0.6, -0.6, 0.6, 0.6).contains(pt);
  };
  const auto *sinal = e.acha(QStringLiteral("-R$"));
  const auto *maximo = e.acha(QStringLiteral("9.999.999.999.999,99"));
  ASSERT_TRUE(sinal && maximo);
  EXPECT_TRUE(dentro(estreita, sinal->caixa) && dentro(estreita, maximo->caixa)) << "over its neighbours";
  EXPECT_NEAR(sinal->caixa.top(), maximo->caixa.top(), 0.5) << "on one line";
  EXPECT_NEAR(maximo->caixa.right(), estreita.right() * kPt, 0.8) << "still aligned to the right";
  const auto *moeda = e.acha(QStringLiteral("R$"));
  const auto *bilhao = e.acha(QStringLiteral("1.250.000.000,00"));
  ASSERT_TRUE(moeda && bilhao);
  EXPECT_GT(bilhao->caixa.height(), maximo->caixa.height() + 1) << "a text that fits keeps its size";
  EXPECT_NEAR(moeda->caixa.top(), bilhao->caixa.top(), 0.5);
  int palavras = 0;
  for (const auto &p : e.palavras)
    if (p.caixa.left() > 110 * kPt) {
      EXPECT_TRUE(dentro(baixa, p.caixa)) << p.texto.toStdString();
      ++palavras;
    }
  EXPECT_EQ(palavras, 6);
}

TEST(PdfWriter, APictureIsStoredOnceHoweverManyPagesShowIt) {
  QImage img(40, 20, QImage::Format_ARGB32);
  img.fill(QColor(0, 80, 160, 200));
  PdfWriter w;
  for (int i = 0; i < 3; ++i) {
    w.beginPage(QSizeF(210, 297));
    w.image(QRectF(10, 10, 40, 20), img);
    w.endPage();
  }
  const Escrito e(w);
  const QString lista = executaFerramenta(QStringLiteral("pdfimages"), {QStringLiteral("-list"), e.caminho});
  // One line per use; the object number is the same on every page, and the
  // transparency came along as a soft mask.
  static const QRegularExpression imagem(QStringLiteral("^\\s*(\\d+)\\s+\\d+\\s+image\\s+40\\s+20.*?(\\d+)\\s+0\\s+\\S+\\s+\\S+\\s+\\S+\\s+\\S+\\s*$"),
                                         QRegularExpression::MultilineOption);
  QSet<QString> objetos;
  int usos = 0;
  for (auto it = imagem.globalMatch(lista); it.hasNext();) {
    objetos.insert(it.next().captured(2));
    ++usos;
  }
  EXPECT_EQ(usos, 3) << lista.toStdString();
  EXPECT_EQ(objetos.size(), 1) << lista.toStdString();
  EXPECT_TRUE(lista.contains(QStringLiteral("smask"))) << lista.toStdString();
}

TEST(PdfWriter, WhatIsDrawnOnAPageLaterStartsFromThePagesOwnColours) {
  PdfWriter w;
  w.beginPage(QSizeF(100, 100));
  w.fillRect(QRectF(0, 0, 100, 40), Qt::red); // leaves red as the fill colour
  w.endPage();
  w.beginPage(QSizeF(100, 100));
  w.endPage();
  // The text goes on the first page afterwards, below the red band: black.
  w.continuePage(0);
  w.fillRect(QRectF(10, 60, 30, 30), Qt::black);
  w.endPage();
  const Escrito e(w);
  const QString png = e.pasta.filePath(QStringLiteral("p"));
  executaFerramenta(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), e.caminho, png});
  QImage pagina(png + QStringLiteral("-1.png"));
  if (pagina.isNull())
    pagina = QImage(png + QStringLiteral("-01.png"));
  ASSERT_FALSE(pagina.isNull());
  const double k = 72 / 25.4;
  EXPECT_EQ(pagina.pixelColor(int(20 * k), int(20 * k)), QColor(Qt::red));
  EXPECT_EQ(pagina.pixelColor(int(25 * k), int(75 * k)), QColor(Qt::black));
  EXPECT_EQ(QString::fromUtf8(executaFerramenta(QStringLiteral("pdfinfo"), {e.caminho}).toUtf8())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))),
            true);
}

// What repeats on every line of a list (its frames) is drawn once and placed
// again: each placement lands where it is put, in the colours it was drawn
// with, whatever the page was painting in when it is placed.
TEST(PdfWriter, ADrawingPlacedAgainLandsWhereItIsPutInItsOwnColours) {
  PdfWriter w;
  w.beginPage(QSizeF(100, 100));
  w.fillRect(QRectF(60, 0, 40, 10), Qt::red); // the page paints red when the form is drawn
  w.beginForm();
  w.fillRect(QRectF(10, 10, 20, 10), Qt::black);
  w.strokeRect(QRectF(40, 10, 20, 10), 1, Qt::blue);
  const int forma = w.endForm();
  ASSERT_GE(forma, 0);
  w.fillRect(QRectF(60, 90, 40, 10), Qt::green); // the page's own state goes on after the form
  w.placeForm(forma, 0);
  w.placeForm(forma, 40);
  w.endPage();
  const Escrito e(w);
  const QString base = e.pasta.filePath(QStringLiteral("f"));
  executaFerramenta(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                 e.caminho, base});
  QImage pagina(base + QStringLiteral("-1.png"));
  ASSERT_FALSE(pagina.isNull());
  const auto px = [&](double xMm, double yMm) { return pagina.pixelColor(int(xMm * kPt), int(yMm * kPt)); };
  EXPECT_EQ(px(20, 15), QColor(Qt::black)); // first placement
  EXPECT_EQ(px(20, 55), QColor(Qt::black)); // moved down 40 mm
  EXPECT_EQ(px(20, 35), QColor(Qt::white)); // nothing in between
  EXPECT_EQ(px(40, 55).blue(), 255);        // the frame's own blue
  EXPECT_EQ(px(40, 55).red(), 0);
  EXPECT_EQ(px(80, 95), QColor(Qt::green));
}

} // namespace
