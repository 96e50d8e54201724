// What a page of the PDF draws: colours, pens, rectangles, lines, text in
// code page 1252, pictures placed, and forms (a drawing placed many times).
// Each call appends to the open page's content stream, and repeats no state
// the stream already has.
#include "reports/pdf_writer.h"

#include <QVarLengthArray>
#include <cmath>

#include "platform/cp1252.h"
#include "reports/detail/pdf_writer_internal.h"

namespace tcerj {

using detail::impresso;
using detail::kPtPorMm;
using detail::numero;
using detail::ref;

void PdfWriter::cor(const QColor &c, bool traco) {
  const QRgb rgb = c.isValid() ? c.rgb() : qRgb(0, 0, 0);
  QRgb &atualRgb = traco ? rgbTraco_ : rgbFundo_;
  if (rgb == atualRgb)
    return;
  atualRgb = rgb;
  const QColor k = QColor::fromRgb(rgb);
  QByteArray v;
  numero(v, k.redF());
  v += ' ';
  numero(v, k.greenF());
  v += ' ';
  numero(v, k.blueF());
  conteudo_ += v;
  conteudo_ += traco ? " RG\n" : " rg\n";
}

// Millimetres from the top left to points from the bottom left.
#define PDF_X(mm) ((mm) * kPtPorMm)
#define PDF_Y(mm) ((papel_.height() - (mm)) * kPtPorMm)

void PdfWriter::retangulo(const QRectF &r) {
  numero(conteudo_, PDF_X(r.left()));
  conteudo_ += ' ';
  numero(conteudo_, PDF_Y(r.bottom()));
  conteudo_ += ' ';
  numero(conteudo_, r.width() * kPtPorMm);
  conteudo_ += ' ';
  numero(conteudo_, r.height() * kPtPorMm);
}

bool PdfWriter::caneta(double penMm, const QColor &c) {
  if (penMm <= 0)
    return false;
  fechaTexto();
  cor(c, true);
  if (penMm != larguraTraco_) {
    larguraTraco_ = penMm;
    numero(conteudo_, penMm * kPtPorMm);
    conteudo_ += " w\n";
  }
  return true;
}

void PdfWriter::fechaTexto() {
  if (!emTexto_)
    return;
  conteudo_ += "ET\n";
  emTexto_ = false;
}

void PdfWriter::fillRect(const QRectF &r, const QColor &c) {
  fechaTexto();
  cor(c, false);
  retangulo(r);
  conteudo_ += " re f\n";
}

void PdfWriter::strokeRect(const QRectF &r, double penMm, const QColor &c) {
  if (!caneta(penMm, c))
    return;
  retangulo(r);
  conteudo_ += " re S\n";
}

void PdfWriter::line(const QPointF &a, const QPointF &b, double penMm, const QColor &c) {
  if (!caneta(penMm, c))
    return;
  numero(conteudo_, PDF_X(a.x()));
  conteudo_ += ' ';
  numero(conteudo_, PDF_Y(a.y()));
  conteudo_ += " m ";
  numero(conteudo_, PDF_X(b.x()));
  conteudo_ += ' ';
  numero(conteudo_, PDF_Y(b.y()));
  conteudo_ += " l S\n";
}

void PdfWriter::text(const QRectF &r, const ReportFont &f, Qt::Alignment alinhamento, bool quebra,
                     const QColor &c, const QString &texto) {
  if (texto.isEmpty())
    return;
  Fonte &fo = fonte(f);
  // The text in code page 1252, and where each line starts and ends in it.
  texto1252_.truncate(0);
  acrescentaCp1252(texto1252_, texto);
  QVarLengthArray<unsigned char, 256> b;
  b.reserve(texto1252_.size());
  for (const char c : std::as_const(texto1252_))
    if (const unsigned char p = impresso(uchar(c)))
      b.append(p);
  const double limite = r.width() * kPtPorMm;     // pt
  const double caixa = r.height() * kPtPorMm;     // pt
  struct Linha {
    int ini, fim;
  };
  QVarLengthArray<Linha, 8> linhas;
  const int n = int(b.size());
  double tamanho = f.size; // pt
  double porUnidade = 0;   // pt per thousandth of the em
  const auto largura = [&](int ini, int fim) {
    double s = 0;
    for (int i = ini; i < fim; ++i)
      s += fo.larguras[b[i]];
    return s * porUnidade;
  };
  // The lines of the text at the size being tried: broken at spaces to the
  // width when asked; a word longer than the width stays whole.
  const auto divide = [&] {
    linhas.clear();
    for (int ini = 0; ini <= n;) {
      int fim = ini;
      while (fim < n && b[fim] != '\n')
        ++fim;
      int a = ini;
      while (quebra && a < fim && largura(a, fim) > limite + 1e-6) {
        int corte = -1;
        double s = 0;
        for (int i = a; i < fim; ++i) {
          if (b[i] == ' ' && i > a && s <= limite + 1e-6)
            corte = i;
          s += fo.larguras[b[i]] * porUnidade;
          if (s > limite + 1e-6 && corte >= 0)
            break;
        }
        if (corte < 0)
          break;
        linhas.append({a, corte});
        a = corte;
        while (a < fim && b[a] == ' ')
          ++a;
      }
      linhas.append({a, fim});
      ini = fim + 1;
    }
  };
  const auto alturaDasLinhas = [&] {
    const qsizetype k = linhas.size();
    return k * (fo.ascendente + fo.descendente) * tamanho + (k - 1) * fo.entrelinha * tamanho;
  };
  // Nothing is drawn outside the rectangle: a line wider than it, or lines
  // (more than one) taller than it, print in the size that fits.
  for (int tentativa = 0;; ++tentativa) {
    porUnidade = tamanho / 1000.0;
    divide();
    double maisLarga = 0;
    for (const Linha &l : linhas) {
      int fim = l.fim;
      while (fim > l.ini && b[fim - 1] == ' ')
        --fim;
      maisLarga = qMax(maisLarga, largura(l.ini, fim));
    }
    double escala = 1;
    if (maisLarga > limite + 0.01 && maisLarga > 0)
      escala = limite / maisLarga;
    const double altura = alturaDasLinhas();
    if (linhas.size() > 1 && altura > caixa + 0.2 && altura > 0)
      escala = qMin(escala, qMax(0.9, caixa / altura)); // broken anew at each size
    if (escala >= 1 || tentativa >= 40 || tamanho * escala < 1)
      break;
    // Rounded down to a hundredth of a point, as the size is written.
    tamanho = std::floor(tamanho * escala * 100) / 100;
  }
  const double asc = fo.ascendente * tamanho, desc = fo.descendente * tamanho, ent = fo.entrelinha * tamanho;
  const double altura = alturaDasLinhas();
  const double topo = r.top() * kPtPorMm;
  double y0 = topo;
  if (alinhamento & Qt::AlignBottom)
    y0 = topo + caixa - altura;
  else if (alinhamento & Qt::AlignVCenter)
    y0 = topo + (caixa - altura) / 2;
  const double alturaPapel = papel_.height() * kPtPorMm;
  if (&fo != fonteAtual_ || tamanho != tamanhoAtual_) {
    fonteAtual_ = &fo;
    tamanhoAtual_ = tamanho;
    conteudo_ += fo.recurso;
    conteudo_ += ' ';
    numero(conteudo_, tamanho);
    conteudo_ += " Tf\n";
  }
  cor(c, false);
  for (int k = 0; k < linhas.size(); ++k) {
    int ini = linhas[k].ini, fim = linhas[k].fim;
    while (fim > ini && b[fim - 1] == ' ')
      --fim;
    if (fim == ini)
      continue;
    const double w = largura(ini, fim);
    double x = r.left() * kPtPorMm;
    if (alinhamento & Qt::AlignRight)
      x += limite - w;
    else if (alinhamento & Qt::AlignHCenter)
      x += (limite - w) / 2;
    const double base = alturaPapel - (y0 + asc + k * (asc + desc + ent));
    // Texts in a row share one text object, each line placed from the one
    // before; the move is rounded as written, so that rounding never adds up.
    const auto arredonda = [](double v) { return std::round(v * 100) / 100; };
    if (!emTexto_) {
      conteudo_ += "BT ";
      xLinha_ = yLinha_ = 0;
    }
    emTexto_ = true;
    const double dx = arredonda(x - xLinha_), dy = arredonda(base - yLinha_);
    xLinha_ += dx;
    yLinha_ += dy;
    numero(conteudo_, dx);
    conteudo_ += ' ';
    numero(conteudo_, dy);
    conteudo_ += " Td (";
    QVarLengthArray<char, 512> t;
    for (int i = ini; i < fim; ++i) {
      const unsigned char ch = b[i];
      fo.usado[ch] = true;
      if (ch == '(' || ch == ')' || ch == '\\')
        t.append('\\');
      t.append(char(ch));
    }
    conteudo_.append(t.constData(), t.size());
    conteudo_ += ") Tj\n";
    if (f.underline) {
      fechaTexto();
      const double y = base - fo.sublinhado * tamanho;
      numero(conteudo_, x);
      conteudo_ += ' ';
      numero(conteudo_, y - fo.espessura * tamanho / 2);
      conteudo_ += ' ';
      numero(conteudo_, w);
      conteudo_ += ' ';
      numero(conteudo_, fo.espessura * tamanho);
      conteudo_ += " re f\n";
    }
  }
}

void PdfWriter::image(const QRectF &r, const QImage &img) {
  if (img.isNull() || r.isEmpty())
    return;
  const int i = imagem(img);
  fechaTexto();
  conteudo_ += "q ";
  numero(conteudo_, r.width() * kPtPorMm);
  conteudo_ += " 0 0 ";
  numero(conteudo_, r.height() * kPtPorMm);
  conteudo_ += ' ';
  numero(conteudo_, PDF_X(r.left()));
  conteudo_ += ' ';
  numero(conteudo_, PDF_Y(r.bottom()));
  conteudo_ += " cm /Im" + QByteArray::number(i) + " Do Q\n";
}

void PdfWriter::beginForm() {
  fechaTexto();
  fora_ = Estado{std::move(conteudo_), rgbTraco_, rgbFundo_, larguraTraco_, tamanhoAtual_, fonteAtual_};
  conteudo_ = QByteArray();
  // A form starts from whatever state it is drawn in: it sets all it uses.
  rgbTraco_ = rgbFundo_ = 0; // no colour given has a zero alpha
  larguraTraco_ = -1;
  fonteAtual_ = nullptr;
  tamanhoAtual_ = -1;
}

int PdfWriter::endForm() {
  if (!fora_)
    return -1;
  fechaTexto();
  const int obj = novoObjeto();
  comecaObjeto(obj);
  saida_ += "<< /Type /XObject /Subtype /Form /BBox [0 0 ";
  numero(saida_, papel_.width() * kPtPorMm);
  saida_ += ' ';
  numero(saida_, papel_.height() * kPtPorMm);
  saida_ += "] /Resources " + ref(objRecursos_) + " /Length " + QByteArray::number(conteudo_.size()) +
            " >>\nstream\n";
  saida_ += conteudo_;
  saida_ += "\nendstream\nendobj\n";
  conteudo_ = std::move(fora_->conteudo);
  rgbTraco_ = fora_->traco;
  rgbFundo_ = fora_->fundo;
  larguraTraco_ = fora_->largura;
  tamanhoAtual_ = fora_->tamanho;
  fonteAtual_ = fora_->fonte;
  fora_.reset();
  formas_.append(obj);
  return int(formas_.size()) - 1;
}

void PdfWriter::placeForm(int forma, double dyMm) {
  if (forma < 0 || forma >= formas_.size())
    return;
  fechaTexto();
  conteudo_ += "q 1 0 0 1 0 ";
  numero(conteudo_, -dyMm * kPtPorMm);
  conteudo_ += " cm /Fm" + QByteArray::number(forma) + " Do Q\n";
}

#undef PDF_X
#undef PDF_Y

} // namespace tcerj
