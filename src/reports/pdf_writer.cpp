#include "reports/pdf_writer.h"

#include "platform/cp1252.h"

#include <QRawFont>
#include <QSet>
#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <zlib.h>

namespace tcerj {

namespace {

constexpr double kPtPorMm = 72.0 / 25.4;

// ---------------------------------------------------------------- code page 1252

// The byte a page prints for a byte of code page 1252 (platform/cp1252):
// line ends stay, other control characters become spaces, and the bytes
// without a printable character (DEL and the five 1252 leaves undefined)
// print as "?"; 0 for a carriage return, which is dropped.
unsigned char impresso(unsigned char c) {
  if (c == '\n')
    return c;
  if (c == '\r')
    return 0;
  if (c < 0x20)
    return ' ';
  if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
    return '?';
  return c;
}

// ---------------------------------------------------------------- numbers and names

// A coordinate with two decimals at most, the way a content stream wants it.
void numero(QByteArray &o, double v) {
  const double c = v * 100;
  long long m = static_cast<long long>(c < 0 ? c - 0.5 : c + 0.5);
  char buf[32];
  char *fim = buf + sizeof buf, *p = fim;
  const bool negativo = m < 0;
  if (negativo)
    m = -m;
  const int frac = int(m % 100);
  if (frac) {
    if (frac % 10)
      *--p = char('0' + frac % 10);
    *--p = char('0' + frac / 10);
    *--p = '.';
  }
  long long inteiro = m / 100;
  do {
    *--p = char('0' + inteiro % 10);
    inteiro /= 10;
  } while (inteiro);
  if (negativo)
    *--p = '-';
  o.append(p, fim - p);
}

QByteArray ref(int obj) { return QByteArray::number(obj) + " 0 R"; }

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textoInfo(const QString &t) {
  QByteArray r("<FEFF");
  for (const QChar c : t)
    r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return r + '>';
}

// A name object: anything outside plain letters and digits escaped.
QByteArray nomePdf(const QString &n) {
  QByteArray r;
  for (const char c : n.toLatin1()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '+')
      r += c;
  }
  return r.isEmpty() ? QByteArray("Fonte") : r;
}

QByteArray comprime(const QByteArray &dados, int nivel) {
  // qCompress puts the length in front of the zlib stream; PDF wants the stream.
  return qCompress(dados, nivel).mid(4);
}

} // namespace

// One deflate stream for the whole document, reset for each page: setting up
// zlib's tables for every page would cost more than compressing it.
struct PdfWriter::Compressor {
  z_stream z{};
  bool pronto = false;
  ~Compressor() {
    if (pronto)
      deflateEnd(&z);
  }
  // The zlib stream of `dados` (the fastest level: the pages are mostly text,
  // which compresses well anyway), appended to `saida`.
  void comprime(const QByteArray &dados, QByteArray &saida) {
    if (!pronto) {
      pronto = deflateInit(&z, 1) == Z_OK;
    } else {
      deflateReset(&z);
    }
    const qsizetype antes = saida.size();
    const uLong limite = deflateBound(&z, uLong(dados.size()));
    saida.resize(antes + qsizetype(limite));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data() + antes);
    z.avail_out = uInt(limite);
    if (!pronto || deflate(&z, Z_FINISH) != Z_STREAM_END) {
      // Without zlib the stream would not match its filter: store it raw
      // as a zlib stream of stored blocks instead.
      saida.resize(antes);
      saida += qCompress(dados, 0).mid(4);
      return;
    }
    saida.resize(antes + qsizetype(z.total_out));
  }
};

namespace {

// ---------------------------------------------------------------- TrueType

quint16 u16(const QByteArray &t, int i) { return qFromBigEndian<quint16>(t.constData() + i); }
quint32 u32(const QByteArray &t, int i) { return qFromBigEndian<quint32>(t.constData() + i); }
qint16 s16(const QByteArray &t, int i) { return qint16(u16(t, i)); }
void poe16(QByteArray &t, int i, quint16 v) { qToBigEndian<quint16>(v, t.data() + i); }
void acrescenta16(QByteArray &t, quint16 v) {
  char b[2];
  qToBigEndian<quint16>(v, b);
  t.append(b, 2);
}
void acrescenta32(QByteArray &t, quint32 v) {
  char b[4];
  qToBigEndian<quint32>(v, b);
  t.append(b, 4);
}

quint32 somaTabela(const QByteArray &t) {
  quint32 s = 0;
  QByteArray p = t;
  while (p.size() % 4)
    p += '\0';
  for (int i = 0; i < p.size(); i += 4)
    s += u32(p, i);
  return s;
}

// The font with only the glyphs used (the others left empty, so glyph numbers
// stay as they are) and the tables a PDF reader needs. Empty when the font
// has no TrueType outlines to take.
QByteArray subconjunto(const QRawFont &raw, QSet<quint32> usados) {
  const QByteArray head = raw.fontTable("head"), maxp = raw.fontTable("maxp");
  const QByteArray loca = raw.fontTable("loca"), glyf = raw.fontTable("glyf");
  if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
    return {};
  const int nGlifos = u16(maxp, 4);
  const bool longo = s16(head, 50) == 1;
  if (loca.size() < (nGlifos + 1) * (longo ? 4 : 2))
    return {};
  QVector<quint32> inicio(nGlifos + 1);
  for (int g = 0; g <= nGlifos; ++g)
    inicio[g] = longo ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
  const auto dados = [&](quint32 g) -> QByteArray {
    if (g >= quint32(nGlifos) || inicio[g + 1] <= inicio[g] || inicio[g + 1] > quint32(glyf.size()))
      return {};
    return glyf.mid(int(inicio[g]), int(inicio[g + 1] - inicio[g]));
  };
  usados.insert(0);
  // Composite glyphs (accented letters) draw other glyphs: keep those too.
  QVector<quint32> pendentes(usados.begin(), usados.end());
  while (!pendentes.isEmpty()) {
    const QByteArray d = dados(pendentes.takeLast());
    if (d.size() < 10 || s16(d, 0) >= 0)
      continue;
    int i = 10;
    for (;;) {
      if (i + 4 > d.size())
        break;
      const quint16 flags = u16(d, i), componente = u16(d, i + 2);
      if (!usados.contains(componente)) {
        usados.insert(componente);
        pendentes.append(componente);
      }
      i += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008)
        i += 2;
      else if (flags & 0x0040)
        i += 4;
      else if (flags & 0x0080)
        i += 8;
      if (!(flags & 0x0020))
        break;
    }
  }
  QByteArray novoGlyf, novoLoca;
  for (int g = 0; g < nGlifos; ++g) {
    acrescenta32(novoLoca, quint32(novoGlyf.size()));
    if (usados.contains(quint32(g))) {
      novoGlyf += dados(quint32(g));
      while (novoGlyf.size() % 4)
        novoGlyf += '\0';
    }
  }
  acrescenta32(novoLoca, quint32(novoGlyf.size()));
  QByteArray novoHead = head;
  poe16(novoHead, 50, 1);           // long offsets in loca
  qToBigEndian<quint32>(0, novoHead.data() + 8); // checkSumAdjustment, not used by readers

  QVector<QPair<QByteArray, QByteArray>> tabelas;
  for (const char *tag : {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
    QByteArray t;
    if (qstrcmp(tag, "glyf") == 0)
      t = novoGlyf;
    else if (qstrcmp(tag, "loca") == 0)
      t = novoLoca;
    else if (qstrcmp(tag, "head") == 0)
      t = novoHead;
    else
      t = raw.fontTable(tag);
    if (!t.isEmpty())
      tabelas.append({QByteArray(tag), t});
  }
  QByteArray f;
  const int n = int(tabelas.size());
  int potencia = 1, expoente = 0;
  while (potencia * 2 <= n) {
    potencia *= 2;
    ++expoente;
  }
  acrescenta32(f, 0x00010000);
  acrescenta16(f, quint16(n));
  acrescenta16(f, quint16(potencia * 16));
  acrescenta16(f, quint16(expoente));
  acrescenta16(f, quint16(n * 16 - potencia * 16));
  quint32 deslocamento = quint32(12 + 16 * n);
  for (const auto &[tag, t] : tabelas) {
    f += tag;
    acrescenta32(f, somaTabela(t));
    acrescenta32(f, deslocamento);
    acrescenta32(f, quint32(t.size()));
    deslocamento += quint32((t.size() + 3) & ~3);
  }
  for (const auto &[tag, t] : tabelas) {
    f += t;
    while (f.size() % 4)
      f += '\0';
  }
  return f;
}

} // namespace

// ---------------------------------------------------------------- fonts

struct PdfWriter::Fonte {
  QRawFont raw;
  QByteArray recurso;     // "/F0"
  QByteArray nome;        // the PostScript name, with the subset's tag
  double larguras[256]{}; // thousandths of the em
  quint32 glifos[256]{};
  bool usado[256]{};
  double ascendente = 0.8, descendente = 0.2, entrelinha = 0; // fractions of the em
  double sublinhado = 0.1, espessura = 0.05;
  bool italico = false;
  int objeto = 0;
};

PdfWriter::Fonte &PdfWriter::fonte(const ReportFont &f) {
  // Texts mostly come in runs of one font.
  if (ultimaFonte_ && f.bold == ultimoPedido_.bold && f.italic == ultimoPedido_.italic &&
      f.family == ultimoPedido_.family)
    return *ultimaFonte_;
  ultimoPedido_ = f;
  ultimaFonte_ = &fonteDoPedido(f);
  return *ultimaFonte_;
}

PdfWriter::Fonte &PdfWriter::fonteDoPedido(const ReportFont &f) {
  const QString chave = f.family + QLatin1Char('|') + QLatin1Char(f.bold ? 'b' : '-') +
                        QLatin1Char(f.italic ? 'i' : '-');
  if (const auto it = fontesPorPedido_.constFind(chave); it != fontesPorPedido_.cend())
    return **it;
  if (fontesFixas_ && !fontes_.isEmpty()) {
    // Loaded fonts only: the same family in another style, or the first.
    for (auto it = fontesPorPedido_.cbegin(); it != fontesPorPedido_.cend(); ++it)
      if (it.key().section(QLatin1Char('|'), 0, 0) == f.family)
        return **it;
    return *fontes_.first();
  }
  ReportFont pedido = f;
  pedido.size = 100;
  pedido.underline = false;
  QRawFont raw = QRawFont::fromFont(pedido.toQFont());
  // Two requests that land on the same font share it.
  for (const auto &outra : std::as_const(fontes_))
    if (outra->raw.familyName() == raw.familyName() && outra->raw.styleName() == raw.styleName()) {
      fontesPorPedido_.insert(chave, outra);
      return *outra;
    }
  auto nova = std::make_shared<Fonte>();
  Fonte &x = *nova;
  const double em = raw.isValid() ? raw.unitsPerEm() : 1000;
  raw.setPixelSize(em);
  x.raw = raw;
  x.italico = f.italic;
  const int indice = int(fontes_.size());
  x.recurso = "/F" + QByteArray::number(indice);
  x.nome = QByteArray("TCERJ") + char('A' + indice % 26) + '+' +
           nomePdf(raw.familyName() + QLatin1Char('-') + raw.styleName());
  if (raw.isValid()) {
    x.ascendente = raw.ascent() / em;
    x.descendente = raw.descent() / em;
    x.entrelinha = raw.leading() / em;
    x.sublinhado = raw.underlinePosition() / em;
    x.espessura = qMax(0.03, raw.lineThickness() / em);
    // The character of each code, as the page prints it.
    QByteArray codigos(256, ' ');
    for (int c = 0; c < 256; ++c)
      codigos[c] = char(c < 0x20 ? ' ' : impresso(uchar(c)));
    const QString caracteres = deCp1252(codigos);
    const QList<quint32> glifos = raw.glyphIndexesForString(caracteres);
    const QList<QPointF> avancos = raw.advancesForGlyphIndexes(glifos, QRawFont::UseDesignMetrics);
    for (int c = 0; c < 256 && c < glifos.size() && c < avancos.size(); ++c) {
      x.glifos[c] = glifos[c];
      x.larguras[c] = avancos[c].x() * 1000.0 / em;
    }
  } else {
    for (double &l : x.larguras)
      l = 556;
  }
  x.objeto = novoObjeto();
  fontes_.append(nova);
  fontesPorPedido_.insert(chave, nova);
  return x;
}

// ---------------------------------------------------------------- objects

PdfWriter::PdfWriter() : compressor_(std::make_unique<Compressor>()) {
  saida_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  objPaginas_ = novoObjeto();
  objRecursos_ = novoObjeto();
}

PdfWriter::~PdfWriter() = default;

int PdfWriter::novoObjeto() {
  deslocamentos_.append(-1);
  return int(deslocamentos_.size());
}

void PdfWriter::comecaObjeto(int n) {
  deslocamentos_[n - 1] = saida_.size();
  saida_ += QByteArray::number(n) + " 0 obj\n";
}

void PdfWriter::beginPage(const QSizeF &mm) {
  paginas_.append(Pagina{mm, {}});
  abrePagina(int(paginas_.size()) - 1);
}

void PdfWriter::continuePage(int page) {
  if (page >= 0 && page < paginas_.size())
    abrePagina(page);
}

void PdfWriter::abrePagina(int page) {
  aberta_ = page;
  emTexto_ = false;
  papel_ = paginas_[page].papel;
  conteudo_.truncate(0);
  if (conteudo_.capacity() < 64 * 1024)
    conteudo_.reserve(64 * 1024);
  // Each stream of a page saves and restores the state, so that every one
  // starts as the page does: painting in black, no font chosen.
  conteudo_ += "q\n";
  rgbTraco_ = rgbFundo_ = qRgb(0, 0, 0);
  larguraTraco_ = -1;
  fonteAtual_ = nullptr;
  tamanhoAtual_ = -1;
}

void PdfWriter::endPage() {
  if (aberta_ < 0)
    return;
  fechaTexto();
  conteudo_ += "Q\n";
  const int objConteudo = novoObjeto();
  paginas_[aberta_].conteudos.append(objConteudo);
  comecaObjeto(objConteudo);
  if (conteudo_.size() < 512) {
    // A few words (a page count): not worth compressing.
    saida_ += "<< /Length " + QByteArray::number(conteudo_.size()) + " >>\nstream\n";
    saida_ += conteudo_;
  } else {
    const qsizetype inicio = saida_.size();
    saida_ += "<< /Length " + QByteArray(10, ' ') + " /Filter /FlateDecode >>\nstream\n";
    const qsizetype dados = saida_.size();
    compressor_->comprime(conteudo_, saida_);
    // The length goes in the room left for it.
    const QByteArray n = QByteArray::number(saida_.size() - dados);
    std::copy(n.cbegin(), n.cend(), saida_.begin() + inicio + 11);
  }
  saida_ += "\nendstream\nendobj\n";
  conteudo_.truncate(0); // the buffer is kept for the next page
  aberta_ = -1;
}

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
  const double tamanho = f.size;                  // pt
  const double porUnidade = tamanho / 1000.0;     // pt per thousandth of the em
  const double limite = r.width() * kPtPorMm;     // pt
  const auto largura = [&](int ini, int fim) {
    double s = 0;
    for (int i = ini; i < fim; ++i)
      s += fo.larguras[b[i]];
    return s * porUnidade;
  };
  struct Linha {
    int ini, fim;
  };
  QVarLengthArray<Linha, 8> linhas;
  const int n = int(b.size());
  for (int ini = 0; ini <= n;) {
    int fim = ini;
    while (fim < n && b[fim] != '\n')
      ++fim;
    // Broken at spaces to the width; a word longer than the width stays whole.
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
  const double asc = fo.ascendente * tamanho, desc = fo.descendente * tamanho, ent = fo.entrelinha * tamanho;
  const double altura = linhas.size() * (asc + desc) + (linhas.size() - 1) * ent;
  const double topo = r.top() * kPtPorMm, caixa = r.height() * kPtPorMm;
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

int PdfWriter::imagem(const QImage &img) {
  const auto it = imagensPorChave_.constFind(img.cacheKey());
  if (it != imagensPorChave_.cend())
    return *it;
  const bool alfa = img.hasAlphaChannel();
  const QImage rgb = img.convertToFormat(alfa ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  QByteArray cores, transparencia;
  cores.reserve(rgb.width() * rgb.height() * 3);
  for (int y = 0; y < rgb.height(); ++y) {
    const uchar *l = rgb.constScanLine(y);
    if (!alfa) {
      cores.append(reinterpret_cast<const char *>(l), rgb.width() * 3);
      continue;
    }
    for (int x = 0; x < rgb.width(); ++x) {
      cores.append(reinterpret_cast<const char *>(l + x * 4), 3);
      transparencia.append(char(l[x * 4 + 3]));
    }
  }
  int mascara = 0;
  if (alfa) {
    mascara = novoObjeto();
    const QByteArray z = comprime(transparencia, 6);
    comecaObjeto(mascara);
    saida_ += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
              QByteArray::number(rgb.height()) +
              " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
              QByteArray::number(z.size()) + " >>\nstream\n" + z + "\nendstream\nendobj\n";
  }
  const int obj = novoObjeto();
  const QByteArray z = comprime(cores, 6);
  comecaObjeto(obj);
  saida_ += "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
            QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (mascara)
    saida_ += " /SMask " + ref(mascara);
  saida_ += " /Filter /FlateDecode /Length " + QByteArray::number(z.size()) + " >>\nstream\n" + z +
            "\nendstream\nendobj\n";
  imagens_.append(obj);
  const int indice = int(imagens_.size()) - 1;
  imagensPorChave_.insert(img.cacheKey(), indice);
  return indice;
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

QByteArray PdfWriter::finish() {
  endPage();
  QVector<int> objPaginas;
  for (const Pagina &p : std::as_const(paginas_)) {
    const int obj = novoObjeto();
    objPaginas.append(obj);
    comecaObjeto(obj);
    saida_ += "<< /Type /Page /Parent " + ref(objPaginas_) + " /MediaBox [0 0 ";
    numero(saida_, p.papel.width() * kPtPorMm);
    saida_ += ' ';
    numero(saida_, p.papel.height() * kPtPorMm);
    saida_ += "] /Resources " + ref(objRecursos_) + " /Contents [";
    for (int i = 0; i < p.conteudos.size(); ++i) {
      if (i)
        saida_ += ' ';
      saida_ += ref(p.conteudos[i]);
    }
    saida_ += "] >>\nendobj\n";
  }
  for (const auto &fp : std::as_const(fontes_)) {
    Fonte &f = *fp;
    const double em = f.raw.isValid() ? f.raw.unitsPerEm() : 1000;
    QSet<quint32> glifos;
    for (int c = 0; c < 256; ++c)
      if (f.usado[c])
        glifos.insert(f.glifos[c]);
    const QByteArray arquivo = f.raw.isValid() ? subconjunto(f.raw, glifos) : QByteArray();
    int objArquivo = 0;
    if (!arquivo.isEmpty()) {
      objArquivo = novoObjeto();
      const QByteArray z = comprime(arquivo, 6);
      comecaObjeto(objArquivo);
      saida_ += "<< /Length " + QByteArray::number(z.size()) + " /Length1 " + QByteArray::number(arquivo.size()) +
                " /Filter /FlateDecode >>\nstream\n" + z + "\nendstream\nendobj\n";
    }
    const QByteArray head = f.raw.isValid() ? f.raw.fontTable("head") : QByteArray();
    const auto bbox = [&](int i) { return head.size() >= 54 ? qRound(s16(head, i) * 1000.0 / em) : 0; };
    const int objDescritor = novoObjeto();
    comecaObjeto(objDescritor);
    saida_ += "<< /Type /FontDescriptor /FontName /" + f.nome + " /Flags " +
              QByteArray::number(32 + (f.italico ? 64 : 0)) + " /FontBBox [" + QByteArray::number(bbox(36)) + ' ' +
              QByteArray::number(bbox(38)) + ' ' + QByteArray::number(bbox(40)) + ' ' +
              QByteArray::number(bbox(42)) + "] /ItalicAngle " + QByteArray(f.italico ? "-12" : "0") +
              " /Ascent " + QByteArray::number(qRound(f.ascendente * 1000)) + " /Descent " +
              QByteArray::number(-qRound(f.descendente * 1000)) + " /CapHeight " +
              QByteArray::number(qRound(f.ascendente * 1000)) + " /StemV 80";
    if (objArquivo)
      saida_ += " /FontFile2 " + ref(objArquivo);
    saida_ += " >>\nendobj\n";
    comecaObjeto(f.objeto);
    saida_ += "<< /Type /Font /Subtype /TrueType /BaseFont /" + f.nome +
              " /FirstChar 32 /LastChar 255 /Encoding /WinAnsiEncoding /FontDescriptor " + ref(objDescritor) +
              " /Widths [";
    for (int c = 32; c < 256; ++c) {
      if (c > 32)
        saida_ += ' ';
      numero(saida_, f.larguras[c]);
    }
    saida_ += "] >>\nendobj\n";
  }
  comecaObjeto(objRecursos_);
  saida_ += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<";
  for (const auto &f : std::as_const(fontes_))
    saida_ += ' ' + f->recurso + ' ' + ref(f->objeto);
  saida_ += " >> /XObject <<";
  for (int i = 0; i < imagens_.size(); ++i)
    saida_ += " /Im" + QByteArray::number(i) + ' ' + ref(imagens_[i]);
  for (int i = 0; i < formas_.size(); ++i)
    saida_ += " /Fm" + QByteArray::number(i) + ' ' + ref(formas_[i]);
  saida_ += " >> >>\nendobj\n";
  comecaObjeto(objPaginas_);
  saida_ += "<< /Type /Pages /Count " + QByteArray::number(objPaginas.size()) + " /Kids [";
  for (int i = 0; i < objPaginas.size(); ++i) {
    if (i)
      saida_ += ' ';
    saida_ += ref(objPaginas[i]);
  }
  saida_ += "] >>\nendobj\n";
  const int catalogo = novoObjeto();
  comecaObjeto(catalogo);
  saida_ += "<< /Type /Catalog /Pages " + ref(objPaginas_) + " >>\nendobj\n";
  const int info = novoObjeto();
  comecaObjeto(info);
  saida_ += "<< /Title " + textoInfo(titulo_) + " /Creator " + textoInfo(criador_) + " /Producer " +
            textoInfo(criador_) + " >>\nendobj\n";
  const qint64 xref = saida_.size();
  saida_ += "xref\n0 " + QByteArray::number(deslocamentos_.size() + 1) + "\n0000000000 65535 f\r\n";
  for (const qint64 d : std::as_const(deslocamentos_))
    saida_ += QByteArray::number(qMax<qint64>(0, d)).rightJustified(10, '0') + " 00000 n\r\n";
  saida_ += "trailer\n<< /Size " + QByteArray::number(deslocamentos_.size() + 1) + " /Root " + ref(catalogo) +
            " /Info " + ref(info) + " >>\nstartxref\n";
  saida_ += QByteArray::number(xref);
  saida_ += "\n%%EOF\n";
  return std::move(saida_);
}

} // namespace tcerj
