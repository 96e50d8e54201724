// The fonts of a PDF: each font a report asks for, loaded once with the
// widths and glyphs of the 256 codes of code page 1252, and embedded at the
// end as a TrueType subset of the glyphs the pages used.
#include "reports/pdf_writer.h"

#include <QSet>
#include <QtEndian>

#include "platform/cp1252.h"
#include "reports/detail/pdf_writer_internal.h"

namespace tcerj {

using detail::comprime;
using detail::impresso;
using detail::numero;
using detail::ref;

namespace {

// A name object: anything outside plain letters and digits escaped.
QByteArray nomePdf(const QString &n) {
  // Characters outside A–Z, a–z, 0–9, '-' and '+' are dropped rather than written out, so
  // "Arial-Bold Italic" becomes "Arial-BoldItalic".
  QByteArray r;
  for (const char c : n.toLatin1()) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '+')
      r += c;
  }
  // When nothing is left, "Fonte" is used, so the /FontName is never empty.
  return r.isEmpty() ? QByteArray("Fonte") : r;
}

// ---------------------------------------------------------------- TrueType

quint16 u16(const QByteArray &t, int i) { return qFromBigEndian<quint16>(t.constData() + i); }
// These readers and writers do not check bounds. Callers check table sizes first: head must have
// 54 bytes, and loca must be large enough for the glyph count.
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

// The checksum of a table directory entry is the sum of the table's big-endian 32-bit words, with
// the table padded with zeros to a multiple of 4 and the sum wrapping modulo 2^32.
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
  // Without head, maxp, loca and glyf there are no TrueType outlines to cut. The empty result
  // makes escreveFontes write the font without a FontFile2.
  if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty())
    return {};
  // maxp offset 4 holds numGlyphs. head offset 50 is indexToLocFormat: 1 means 32-bit offsets, and
  // 0 means 16-bit offsets stored halved.
  const int nGlifos = u16(maxp, 4);
  const bool longo = s16(head, 50) == 1;
  if (loca.size() < (nGlifos + 1) * (longo ? 4 : 2))
    return {};
  QVector<quint32> inicio(nGlifos + 1);
  for (int g = 0; g <= nGlifos; ++g)
    inicio[g] = longo ? u32(loca, g * 4) : quint32(u16(loca, g * 2)) * 2;
  const auto dados = [&](quint32 g) -> QByteArray {
    // A glyph number past the count, an empty glyph (next start not after this one), or a glyph
    // running past glyf's end all yield no data.
    if (g >= quint32(nGlifos) || inicio[g + 1] <= inicio[g] || inicio[g + 1] > quint32(glyf.size()))
      return {};
    return glyf.mid(int(inicio[g]), int(inicio[g + 1] - inicio[g]));
  };
  // Glyph 0 (.notdef) is always kept.
  usados.insert(0);
  // Composite glyphs (accented letters) draw other glyphs: keep those too.
  QVector<quint32> pendentes(usados.begin(), usados.end());
  while (!pendentes.isEmpty()) {
    const QByteArray d = dados(pendentes.takeLast());
    // A negative contour count marks a composite glyph. Its component records start after the
    // 10-byte glyph header.
    if (d.size() < 10 || s16(d, 0) >= 0)
      continue;
    int i = 10;
    for (;;) {
      if (i + 4 > d.size())
        break;
      const quint16 flags = u16(d, i), componente = u16(d, i + 2);
      // A component not seen before is queued too, so components of components are followed. The
      // usados check keeps each glyph from being queued twice.
      if (!usados.contains(componente)) {
        usados.insert(componente);
        pendentes.append(componente);
      }
      // Each record has 4 bytes of flags and glyph index, then two word arguments (flag 0x0001) or
      // two byte arguments. Next comes an optional scale: one value (0x0008), x and y (0x0040) or
      // a 2×2 matrix (0x0080). Flag 0x0020 says another record follows.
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
  // Every glyph keeps a loca entry. An unused glyph gets the same offset as the next one, so it is
  // empty and glyph numbers stay as the cmap gives them. Each kept glyph is padded to 4 bytes.
  for (int g = 0; g < nGlifos; ++g) {
    acrescenta32(novoLoca, quint32(novoGlyf.size()));
    if (usados.contains(quint32(g))) {
      novoGlyf += dados(quint32(g));
      while (novoGlyf.size() % 4)
        novoGlyf += '\0';
    }
  }
  // The closing entry marks the end of the last glyph, giving nGlifos + 1 entries.
  acrescenta32(novoLoca, quint32(novoGlyf.size()));
  QByteArray novoHead = head;
  // The new loca is written with 32-bit offsets, so head must say so.
  poe16(novoHead, 50, 1);           // long offsets in loca
  qToBigEndian<quint32>(0, novoHead.data() + 8); // checkSumAdjustment, not used by readers

  QVector<QPair<QByteArray, QByteArray>> tabelas;
  // Tags are listed in ascending byte order, as the table directory requires. Any table the font
  // lacks is skipped.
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
  // potencia is the largest power of two not above n. For n = 11: potencia 8, entrySelector 3,
  // searchRange 128, rangeShift 176 − 128 = 48.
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
  // Table data starts after the 12-byte header and 16 bytes per directory entry. Each offset
  // advances by the length rounded up to 4, matching the padding added below.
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

PdfWriter::Fonte &PdfWriter::fonte(const ReportFont &f) {
  // Texts mostly come in runs of one font.
  if (ultimaFonte_ && f.bold == ultimoPedido_.bold && f.italic == ultimoPedido_.italic &&
      f.family == ultimoPedido_.family)
    return *ultimaFonte_;
  // Size and underline are not compared, because the Fonte chosen does not depend on them.
  ultimoPedido_ = f;
  ultimaFonte_ = &fonteDoPedido(f);
  return *ultimaFonte_;
}

// The key joins family, bold and italic; a bold, upright Arial is "Arial|b-".
PdfWriter::Fonte &PdfWriter::fonteDoPedido(const ReportFont &f) {
  const QString chave = f.family + QLatin1Char('|') + QLatin1Char(f.bold ? 'b' : '-') +
                        QLatin1Char(f.italic ? 'i' : '-');
  if (const auto it = fontesPorPedido_.constFind(chave); it != fontesPorPedido_.cend())
    return **it;
  // Once fontesFixas_ is set and some font exists, no new font is loaded, and every request
  // resolves to a loaded one.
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
  // A font that cannot be loaded keeps the default metrics, with em 1000 and every width 556.
  const double em = raw.isValid() ? raw.unitsPerEm() : 1000;
  // With the pixel size equal to unitsPerEm, advances come in font units. For em 2048, an advance
  // of 1139 gives a width of 556.2 thousandths.
  raw.setPixelSize(em);
  x.raw = raw;
  x.italico = f.italic;
  const int indice = int(fontes_.size());
  x.recurso = "/F" + QByteArray::number(indice);
  // Index 0 gives "TCERJA+…" and index 1 gives "TCERJB+…". The letter repeats after 26 fonts.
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
    // Codes below 0x20 become spaces (impresso would keep '\n' and return 0 for '\r'), so each of
    // the 256 codes maps to exactly one character and one glyph.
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
  // The object number is reserved now so that pages can refer to it. The object itself is written
  // in escreveFontes.
  x.objeto = novoObjeto();
  fontes_.append(nova);
  fontesPorPedido_.insert(chave, nova);
  return x;
}

// Only codes flagged in usado by text() are subset, so this must run after the last page is drawn.
void PdfWriter::escreveFontes() {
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
    // head bytes 36 to 42 hold xMin, yMin, xMax and yMax in font units, scaled here to thousandths
    // of the em.
    const auto bbox = [&](int i) { return head.size() >= 54 ? qRound(s16(head, i) * 1000.0 / em) : 0; };
    const int objDescritor = novoObjeto();
    comecaObjeto(objDescritor);
    // Flag 32 marks a nonsymbolic font and 64 marks an italic one.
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
    // The widths cover codes 32 to 255, which is 224 numbers matching /FirstChar and /LastChar.
    for (int c = 32; c < 256; ++c) {
      if (c > 32)
        saida_ += ' ';
      numero(saida_, f.larguras[c]);
    }
    saida_ += "] >>\nendobj\n";
  }
}

} // namespace tcerj
